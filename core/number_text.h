// Conversions between the calculator's texts and its double operands.
// Neither depends on the process locale: "." is the decimal point, no grouping.
#pragma once

#include <string>
#include <string_view>

namespace quibo {

// Reads the longest leading number of `text` after removing every blank, tab
// and line feed. No digit read gives 0; beyond a double's range gives +-inf
// (too small a magnitude gives 0). Hex and octal prefixes are not numbers.
double parse_number(std::string_view text);

// A sign position (blank or "-"), then at most 15 significant digits with no
// trailing zeros, no "0" before the point, exponent form ("E+20") past
// 15 digits or below 1E-4. Infinity and NaN give the overflow text.
std::string format_result(double x);

// What the display shows for a result that is not a finite number.
extern const char* const OVERFLOW_TEXT;

} // namespace quibo
