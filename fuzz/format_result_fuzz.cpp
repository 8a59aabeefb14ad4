// format_result of any double: finite values read back through parse_number
// as the value rounded to 15 significant digits, and agree with a plain
// strtod of the same text; other values give the overflow text.
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double))
        return 0;
    std::setlocale(LC_ALL, "C");
    double x;
    std::memcpy(&x, data, sizeof x);
    const std::string text = quibo::format_result(x);
    if (!std::isfinite(x)) {
        if (text != quibo::OVERFLOW_TEXT)
            std::abort();
        return 0;
    }
    char rounded_text[64];
    std::snprintf(rounded_text, sizeof rounded_text, "%.15g", x);
    const double rounded = std::strtod(rounded_text, nullptr);
    const double read = quibo::parse_number(text);
    if (read != rounded && !(read == 0 && rounded == 0))
        std::abort();
    if (read != std::strtod(text.c_str(), nullptr))
        std::abort();
    if (text.size() > 24 || (text[0] != ' ' && text[0] != '-'))
        std::abort();
    return 0;
}
