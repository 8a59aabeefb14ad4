// parse_number on any text: no crash, no sanitizer report, and a value that
// the reading rules allow.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = quibo::parse_number(text);
    if (std::isnan(value))
        std::abort();
    // A text that holds no digit at all reads as 0.
    if (text.find_first_of("0123456789") == std::string_view::npos && value != 0)
        std::abort();
    return 0;
}
