#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace quibo {

const char* const OVERFLOW_TEXT = "オーバーフローしました";

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// What a number may be written with, its blanks apart.
bool is_number_char(char c) {
    return is_digit(c) || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e';
}

// QUIBO_NUMBER_TEXT_C_LIBRARY forces the C library's reader and writer, as
// the page's library has them, so that the host's tests and fuzzers reach them.
#if defined(__cpp_lib_to_chars) && !defined(QUIBO_NUMBER_TEXT_C_LIBRARY)
// Whether a number the standard reader found out of range lies beyond the
// largest double rather than below the smallest: the power of ten of its
// first significant digit tells. `number` is what the reader matched.
bool beyond_largest(std::string_view number) {
    const char* p = number.data();
    const char* const last = p + number.size();
    if (*p == '-')
        ++p;
    while (p != last && *p == '0')
        ++p;
    long long power = -1;
    for (; p != last && is_digit(*p); ++p)
        ++power;
    if (p != last && *p == '.') {
        ++p;
        if (power < 0)
            for (; p != last && *p == '0'; ++p)
                --power;
        while (p != last && is_digit(*p))
            ++p;
    }
    long long exponent = 0; // saturated: past a billion only its sign matters
    if (p != last) {        // an "E" with its digits
        ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        for (; p != last && exponent < 1'000'000'000; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negative)
            exponent = -exponent;
    }
    return power + exponent > 0;
}

// The decimal number at the start of `text` (which starts with a digit, a
// point or a "-" before one), by the standard reader; `stop` is where it ends.
double read_decimal(std::string_view text, const char*& stop) {
    double value = 0; // stays 0 where no digit is read (".", "-.E5")
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    stop = end;
    if (ec == std::errc::result_out_of_range) {
        const bool large = beyond_largest(text.substr(0, end - text.data()));
        const double limit = large ? std::numeric_limits<double>::infinity() : 0.0;
        return text[0] == '-' ? -limit : limit;
    }
    return value;
}
#else
// Where the library has no floating-point from_chars, the C library reads
// the number. It is handed only the characters a decimal number is written
// with, so that it never sees a hex prefix or the words inf and nan, and the
// point in the form the current locale reads. Beyond the largest double it
// gives +-HUGE_VAL, below the smallest +-0, as the standard reader's range
// rule does; its ERANGE for those is therefore not needed.
double read_decimal(std::string_view text, const char*& stop) {
    const std::string_view point = std::localeconv()->decimal_point;
    std::string copy;
    std::size_t length = 0;
    while (length != text.size() && is_number_char(text[length]))
        ++length;
    copy.reserve(length + point.size());
    for (std::size_t i = 0; i != length; ++i) {
        if (text[i] == '.')
            copy.append(point);
        else
            copy.push_back(text[i]);
    }
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // Back from the copy to the text: a locale's point may be longer than ".".
    std::size_t read = 0;
    for (const char* p = copy.c_str(); p < end; ++read)
        p += text[read] == '.' ? point.size() : 1;
    stop = text.data() + read;
    return read == 0 ? 0 : value;
}
#endif

// The longest number at the start of a text, read by the standard reader,
// which takes a "-" but no "+" of its own; `stop` is set to where the number
// ends (to its start if there is none).
double read_number(std::string_view text, const char*& stop) {
    stop = text.data();
    const bool plus = !text.empty() && text[0] == '+';
    if (plus)
        text.remove_prefix(1);
    // Keeps its words (inf, nan) and a sign after the "+" away from it.
    const std::size_t lead = !plus && !text.empty() && text[0] == '-';
    if (lead >= text.size() || !(is_digit(text[lead]) || text[lead] == '.'))
        return 0;
    return read_decimal(text, stop);
}

} // namespace

double parse_number(std::string_view text) {
    const char* first = text.data();
    const char* const last = first + text.size();
    while (first != last && is_blank(*first))
        ++first;
    const char* stop = first;
    const double value = read_number({first, static_cast<std::size_t>(last - first)}, stop);
    // Where a blank follows before the number's characters run out, the
    // number may go on past it: the reading is done again on the text without
    // its blanks (once: that text has none). Rare, so it is read in place first.
    const char* p = stop;
    while (p != last && is_number_char(*p))
        ++p;
    if (p == last || !is_blank(*p))
        return value;
    std::string compact;
    for (p = first; p != last && (is_number_char(*p) || is_blank(*p)); ++p)
        if (!is_blank(*p))
            compact.push_back(*p);
    return parse_number(compact);
}

namespace {

constexpr int result_digits = 15;

// A finite, non-negative x with `result_digits` significant digits, general
// form, trailing zeros dropped; returns the end of the text.
char* write_general(char* first, char* last, double x) {
#if defined(__cpp_lib_to_chars) && !defined(QUIBO_NUMBER_TEXT_C_LIBRARY)
    return std::to_chars(first, last, x, std::chars_format::general, result_digits).ptr;
#else
    // The C library's %g is the same form, with the locale's point.
    char written[64];
    const int length = std::snprintf(written, sizeof written, "%.*g", result_digits, x);
    const std::string_view point = std::localeconv()->decimal_point;
    const std::string_view text(written, static_cast<std::size_t>(std::max(length, 0)));
    char* out = first;
    for (std::size_t i = 0; i < text.size() && out != last; ++i) {
        if (!point.empty() && text.substr(i, point.size()) == point) {
            *out++ = '.';
            i += point.size() - 1;
        } else {
            *out++ = text[i];
        }
    }
    return out;
#endif
}

} // namespace

std::string format_result(double x) {
    if (!std::isfinite(x))
        return OVERFLOW_TEXT;
    char digits[64]; // 15 digits, point, exponent: always enough
    const char* end = write_general(digits, digits + sizeof digits, std::fabs(x));
    std::string out(1, std::signbit(x) && x != 0 ? '-' : ' ');
    const char* p = digits;
    if (end - p >= 2 && p[0] == '0' && p[1] == '.')
        ++p;
    for (; p != end; ++p)
        out.push_back(*p == 'e' ? 'E' : *p);
    return out;
}

} // namespace quibo
