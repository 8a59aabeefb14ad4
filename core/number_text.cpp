#include "number_text.h"

#include <charconv>
#include <cmath>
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

} // namespace

double parse_number(std::string_view text) {
    const char* first = text.data();
    const char* const last = first + text.size();
    while (first != last && is_blank(*first))
        ++first;
    const char* stop = first;
    const double value = read_number({first, last}, stop);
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

std::string format_result(double x) {
    if (!std::isfinite(x))
        return OVERFLOW_TEXT;
    char digits[64]; // 15 digits, point, exponent: always enough
    const char* end =
        std::to_chars(digits, digits + sizeof digits, std::fabs(x), std::chars_format::general, 15)
            .ptr;
    std::string out(1, std::signbit(x) && x != 0 ? '-' : ' ');
    const char* p = digits;
    if (end - p >= 2 && p[0] == '0' && p[1] == '.')
        ++p;
    for (; p != end; ++p)
        out.push_back(*p == 'e' ? 'E' : *p);
    return out;
}

} // namespace quibo
