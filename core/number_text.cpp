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

// Collects the number prefix of a text with its blanks removed, and what is
// needed to tell overflow from underflow should the conversion fail.
struct NumberPrefix {
    std::string chars;
    bool negative = false;
    int mantissa_digits = 0;
    long long integer_significant = 0; // integer digits from the first non-zero one
    long long fraction_leading_zeros = 0;
    bool any_non_zero = false;
    long long exponent = 0; // saturated
};

class BlankSkippingReader {
  public:
    explicit BlankSkippingReader(std::string_view text) : text_(text) { skip(); }
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void advance() {
        ++pos_;
        skip();
    }
    std::size_t position() const { return pos_; }
    void rewind(std::size_t pos) { pos_ = pos; }

  private:
    void skip() {
        while (pos_ < text_.size() && is_blank(text_[pos_]))
            ++pos_;
    }
    std::string_view text_;
    std::size_t pos_ = 0;
};

NumberPrefix read_prefix(std::string_view text) {
    NumberPrefix p;
    BlankSkippingReader in(text);
    if (in.peek() == '+' || in.peek() == '-') {
        p.negative = in.peek() == '-';
        if (p.negative)
            p.chars.push_back('-');
        in.advance();
    }
    while (is_digit(in.peek())) {
        char c = in.peek();
        p.chars.push_back(c);
        ++p.mantissa_digits;
        if (c != '0')
            p.any_non_zero = true;
        if (p.any_non_zero)
            ++p.integer_significant;
        in.advance();
    }
    if (in.peek() == '.') {
        std::size_t mark = in.position();
        std::size_t length = p.chars.size();
        in.advance();
        int fraction_digits = 0;
        p.chars.push_back('.');
        while (is_digit(in.peek())) {
            char c = in.peek();
            p.chars.push_back(c);
            ++fraction_digits;
            if (!p.any_non_zero && c == '0')
                ++p.fraction_leading_zeros;
            if (c != '0')
                p.any_non_zero = true;
            in.advance();
        }
        if (p.mantissa_digits + fraction_digits == 0) {
            in.rewind(mark);
            p.chars.resize(length);
        }
        p.mantissa_digits += fraction_digits;
    }
    if (p.mantissa_digits == 0)
        return p;
    if (in.peek() == 'E' || in.peek() == 'e') {
        std::size_t mark = in.position();
        std::size_t length = p.chars.size();
        p.chars.push_back('e');
        in.advance();
        bool exponent_negative = false;
        if (in.peek() == '+' || in.peek() == '-') {
            exponent_negative = in.peek() == '-';
            p.chars.push_back(in.peek());
            in.advance();
        }
        int exponent_digits = 0;
        long long exponent = 0;
        while (is_digit(in.peek())) {
            p.chars.push_back(in.peek());
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (in.peek() - '0');
            ++exponent_digits;
            in.advance();
        }
        if (exponent_digits == 0) {
            in.rewind(mark);
            p.chars.resize(length);
        } else {
            p.exponent = exponent_negative ? -exponent : exponent;
        }
    }
    return p;
}

} // namespace

double parse_number(std::string_view text) {
    NumberPrefix p = read_prefix(text);
    if (p.mantissa_digits == 0)
        return 0;
    double value = 0;
    const char* first = p.chars.data();
    const char* last = first + p.chars.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        // The decimal exponent of the leading significant digit tells which
        // end of the range was left.
        long long magnitude = p.integer_significant > 0 ? p.integer_significant - 1
                                                        : -(p.fraction_leading_zeros + 1);
        double limit = magnitude + p.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return p.negative ? -limit : limit;
    }
    if (ec != std::errc())
        return 0;
    return value;
}

std::string format_result(double x) {
    if (!std::isfinite(x))
        return OVERFLOW_TEXT;
    char digits[64];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, std::fabs(x),
                                   std::chars_format::general, 15);
    std::string out(1, std::signbit(x) && x != 0 ? '-' : ' ');
    const char* p = digits;
    if (end - p >= 2 && p[0] == '0' && p[1] == '.')
        ++p;
    for (; p != end; ++p)
        out.push_back(*p == 'e' ? 'E' : *p);
    (void)ec;
    return out;
}

} // namespace quibo
