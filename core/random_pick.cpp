#include "random_pick.h"

#include <chrono>

namespace quibo {

namespace {
constexpr std::uint32_t STATE_MASK = 0xFFFFFF;

std::uint64_t splitmix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
} // namespace

float RandomSource::next() {
    // 24-bit linear congruential step: every state maps to a float in [0, 1)
    // exactly, since a float holds 24 significant bits.
    state_ = (state_ * 1140671485u + 12820163u) & STATE_MASK;
    return static_cast<float>(state_) / 16777216.0f;
}

void RandomSource::reseed(std::uint64_t entropy) {
    std::uint64_t mixed = splitmix64(entropy ^ (static_cast<std::uint64_t>(state_) << 32));
    state_ = static_cast<std::uint32_t>(mixed >> 40) & STATE_MASK;
}

void RandomSource::reseed_from_clock() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    auto wall = std::chrono::system_clock::now().time_since_epoch();
    reseed(static_cast<std::uint64_t>(
               std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
           (static_cast<std::uint64_t>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count())
            << 1));
}

int random_pick(RandomSource& random, int n) {
    float r = random.next();
    int pick = static_cast<int>(r * static_cast<float>(n) + 1.0f);
    // r * n can round up to n itself when r is just below 1.
    return pick > n ? n : (pick < 1 ? 1 : pick);
}

} // namespace quibo
