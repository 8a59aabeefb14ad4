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

// Where the number prefix of a text lies, and what is needed to tell
// overflow from underflow should the conversion fail.
struct NumberPrefix {
    std::size_t begin = 0; // first character of the number, after any "+"
    std::size_t end = 0;   // one past its last character
    bool blanks_inside = false;
    bool negative = false;
    long long mantissa_digits = 0;
    long long integer_significant = 0; // integer digits from the first non-zero one
    long long fraction_leading_zeros = 0;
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
    std::size_t start = in.position();
    std::size_t end_of_number = start;
    bool gap = false; // blanks stand inside the number
    // An optional part (fraction, exponent) that turns out empty is undone.
    struct Checkpoint {
        std::size_t position, end;
        bool gap;
    };
    auto checkpoint = [&] { return Checkpoint{in.position(), end_of_number, gap}; };
    auto undo = [&](const Checkpoint& c) {
        in.rewind(c.position);
        end_of_number = c.end;
        gap = c.gap;
    };
    // Takes the character at the reader's position into the number.
    auto accept = [&] {
        if (in.position() != end_of_number)
            gap = true;
        end_of_number = in.position() + 1;
        in.advance();
    };

    if (in.peek() == '+' || in.peek() == '-') {
        p.negative = in.peek() == '-';
        in.advance();
        if (!p.negative)
            start = in.position();
        end_of_number = p.negative ? start + 1 : start;
    }
    while (is_digit(in.peek())) {
        char c = in.peek();
        ++p.mantissa_digits;
        if (c != '0' || p.integer_significant > 0)
            ++p.integer_significant;
        accept();
    }
    if (in.peek() == '.') {
        const Checkpoint before_point = checkpoint();
        accept();
        long long fraction_digits = 0;
        bool non_zero = p.integer_significant > 0;
        while (is_digit(in.peek())) {
            char c = in.peek();
            ++fraction_digits;
            if (!non_zero && c == '0')
                ++p.fraction_leading_zeros;
            if (c != '0')
                non_zero = true;
            accept();
        }
        if (p.mantissa_digits + fraction_digits == 0)
            undo(before_point);
        p.mantissa_digits += fraction_digits;
    }
    if (p.mantissa_digits == 0)
        return p;
    if (in.peek() == 'E' || in.peek() == 'e') {
        const Checkpoint before_exponent = checkpoint();
        accept();
        bool exponent_negative = false;
        if (in.peek() == '+' || in.peek() == '-') {
            exponent_negative = in.peek() == '-';
            accept();
        }
        int exponent_digits = 0;
        long long exponent = 0;
        while (is_digit(in.peek())) {
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (in.peek() - '0');
            ++exponent_digits;
            accept();
        }
        if (exponent_digits == 0) {
            undo(before_exponent);
        } else {
            p.exponent = exponent_negative ? -exponent : exponent;
        }
    }
    p.begin = start;
    p.end = end_of_number;
    p.blanks_inside = gap;
    return p;
}

// The common case in one call: a number with no blank inside it, which the
// standard reader's grammar covers once "+" and its words (inf, nan) are
// kept away from it. Returns false where the full reading is needed.
bool parse_plain(std::string_view text, double& value) {
    std::size_t pos = 0;
    while (pos < text.size() && is_blank(text[pos]))
        ++pos;
    std::size_t sign = pos; // where the digits or the point must start
    if (pos < text.size() && text[pos] == '+')
        sign = ++pos;
    else if (pos < text.size() && text[pos] == '-')
        sign = pos + 1;
    if (sign >= text.size() || !(is_digit(text[sign]) || text[sign] == '.'))
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data() + pos, end, value);
    if (ec != std::errc())
        return false;
    // Stopped at a blank, or at an exponent that blanks may split: the
    // number may go on once the blanks are removed.
    return ptr == end || !(is_blank(*ptr) || *ptr == 'E' || *ptr == 'e');
}

} // namespace

double parse_number(std::string_view text) {
    double plain = 0;
    if (parse_plain(text, plain))
        return plain;
    NumberPrefix p = read_prefix(text);
    if (p.mantissa_digits == 0)
        return 0;
    std::string_view number = text.substr(p.begin, p.end - p.begin);
    std::string compact;
    if (p.blanks_inside) {
        compact.reserve(number.size());
        for (char c : number)
            if (!is_blank(c))
                compact.push_back(c);
        number = compact;
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // The decimal exponent of the leading significant digit tells which
        // end of the range was left.
        long long magnitude =
            p.integer_significant > 0 ? p.integer_significant - 1 : -(p.fraction_leading_zeros + 1);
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
