// parse_number on any text: no crash, no sanitizer report, and the same value
// as a plain reference reading: blanks removed, the longest prefix of the
// number grammar scanned by hand, then converted by strtod.
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "number_text.h"

namespace {

double reference(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            s.push_back(c);
    auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    std::size_t k = 0;
    if (k < s.size() && (s[k] == '+' || s[k] == '-'))
        ++k;
    std::size_t digits = 0;
    while (digit(k))
        ++k, ++digits;
    std::size_t end = k;
    if (k < s.size() && s[k] == '.') {
        std::size_t j = k + 1;
        while (digit(j))
            ++j, ++digits;
        if (digits > 0)
            end = j;
    }
    if (digits == 0)
        return 0;
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        std::size_t j = end + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (digit(j)) {
            while (digit(j))
                ++j;
            end = j;
        }
    }
    return std::strtod(s.substr(0, end).c_str(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::setlocale(LC_ALL, "C");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = quibo::parse_number(text);
    const double expected = reference(text);
    if (std::isnan(value))
        std::abort();
    // Below the normal range the standard readers may keep a subnormal or
    // give 0; both are right.
    const bool subnormal = std::fabs(expected) < DBL_MIN && (value == 0 || value == expected);
    if (value != expected && !subnormal)
        std::abort();
    return 0;
}
