#pragma once

#include <string>

namespace platform {

// Numbers typed into dialogs: blanks around, an optional sign, digits and,
// for a decimal, at most one point with a digit on some side of it. Nothing
// else passes: no exponent, no hex, no "inf" or "nan", no trailing text.
bool ParseInteger(const std::string& text, int& value);
bool ParseDecimal(const std::string& text, double& value);

} // namespace platform
