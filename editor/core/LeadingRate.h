#pragma once

#include <cstdint>
#include <string_view>

// The sample rate a user typed: the number its leading digits make, 0 when
// it has none, and INT32_MAX for any number beyond it, so a long number
// reaches the caller's range check as too high rather than wrapping round
// to a rate that looks usable.
int32_t LeadingRate(std::string_view text);
