// parse_number and format_result beside the standard conversions they are
// built on, on the same fixed data.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "number_text.h"

namespace {

const std::vector<std::string>& texts() {
    // Built once, on the first call, and shared by both parsing benchmarks so that they read
    // identical input.
    static const std::vector<std::string> data = {
        "12",         "123456789", " 46",     " 3.33333333333333",
        "-8",         " .5",       " 1E+20",  " 1.23456789012346E+15",
        "98765.4321", "7",         "1000000", "-.25",
    };
    return data;
}

const std::vector<double>& numbers() {
    static const std::vector<double> data = {
        12, 46, 10.0 / 3, -8, 0.5, 1e20, 1234567890123456.0, 98765.4321, 7, 1e6, -0.25, 2.0 / 3};
    return data;
}

// One iteration reads all twelve texts, so the reported time is for the whole set, not for one
// conversion. DoNotOptimize keeps the compiler from dropping results nobody uses.
void parse_number_texts(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& t : texts())
            benchmark::DoNotOptimize(quibo::parse_number(t));
}

void from_chars_texts(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& t : texts()) {
            // The standard reader takes neither the leading blank nor "+".
            const char* first = t.data() + (t[0] == ' ' ? 1 : 0);
            // from_chars leaves the value untouched when it fails, so it starts from a known 0.
            double value = 0;
            std::from_chars(first, t.data() + t.size(), value);
            benchmark::DoNotOptimize(value);
        }
}

void format_result_numbers(benchmark::State& state) {
    for (auto _ : state)
        for (double x : numbers())
            benchmark::DoNotOptimize(quibo::format_result(x));
}

// Asks for 15 significant digits in general form, as format_result does, so the two timings cover
// comparable work.
void to_chars_numbers(benchmark::State& state) {
    for (auto _ : state)
        for (double x : numbers()) {
            char buffer[64];
            auto result =
                std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
            // to_chars writes no terminating null, so the end comes from result.ptr. Building a
            // string also matches what format_result has to return.
            std::string text(buffer, result.ptr);
            benchmark::DoNotOptimize(text);
        }
}

BENCHMARK(parse_number_texts);
BENCHMARK(from_chars_texts);
BENCHMARK(format_result_numbers);
BENCHMARK(to_chars_numbers);

} // namespace

BENCHMARK_MAIN();
