// Random rate texts: the rate is the leading digits' number when it fits
// in 32 bits and the highest rate when it does not, never a wrapped one.
#include <cstdint>
#include <limits>
#include <string>

#include "FuzzCheck.h"
#include "LeadingRate.h"
#include "SlowCallCheck.h"

namespace {

// The leading digits without their leading zeros.
std::string SignificantDigits(const std::string& text)
{
    const size_t end = text.find_first_not_of("0123456789");
    std::string digits = text.substr(0, end);
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "" : digits.substr(first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    // Most inputs are digits, so long numbers come often.
    std::string text;
    for (size_t i = 0; i < size; ++i)
        text += input[i] < 200 ? char('0' + input[i] % 10) : char(input[i]);
    int32_t rate = 0;
    {
        SlowCallCheck check("LeadingRate");
        rate = LeadingRate(text);
    }
    const std::string digits = SignificantDigits(text);
    const std::string highest = std::to_string(std::numeric_limits<int32_t>::max());
    const bool fits = digits.size() < highest.size() || (digits.size() == highest.size() && digits <= highest);
    if (fits)
        Check(rate == (digits.empty() ? 0 : std::stoi(digits)), "a rate that fits is read exactly");
    else
        Check(rate == std::numeric_limits<int32_t>::max(), "a rate too long for 32 bits is the highest");
    return 0;
}
