#include "platform/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace platform {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text between the blanks, when it is a sign, digits and (when
// allowed) one point, with at least one digit.
bool Trimmed(const std::string& text, bool allowPoint, std::string& number)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    size_t at = first;
    if (at < last && (text[at] == '+' || text[at] == '-'))
        ++at;
    int digits = 0;
    int points = 0;
    for (; at < last; ++at) {
        if (IsDigit(text[at]))
            ++digits;
        else if (text[at] == '.' && allowPoint && points == 0)
            ++points;
        else
            return false;
    }
    if (digits == 0)
        return false;
    number = text.substr(first, last - first);
    if (number[0] == '+')
        number.erase(0, 1);
    return true;
}

} // namespace

bool ParseInteger(const std::string& text, int& value)
{
    std::string number;
    if (!Trimmed(text, false, number))
        return false;
    int parsed = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (error != std::errc() || end != number.data() + number.size())
        return false;
    value = parsed;
    return true;
}

bool ParseDecimal(const std::string& text, double& value)
{
    std::string number;
    if (!Trimmed(text, true, number))
        return false;
    // The checked text holds nothing strtod reads differently from a plain
    // decimal; it is used because it takes the forms ".5" and "5.".
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(number.c_str(), &end);
    if (errno == ERANGE || end != number.c_str() + number.size())
        return false;
    value = parsed;
    return true;
}

} // namespace platform
