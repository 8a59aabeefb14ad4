// The program's one pseudo-random generator and random_pick.
// The sequence is the same in every run until the first re-seed.
#pragma once

#include <cstdint>

namespace quibo {

class RandomSource {
  public:
    // Next value r, 0 <= r < 1, in single precision.
    float next();
    // Re-seeds from `entropy` mixed with the current state, so that two
    // re-seeds with the same clock reading still give unrelated sequences.
    void reseed(std::uint64_t entropy);
    void reseed_from_clock();

  private:
    std::uint32_t state_ = 0x50000; // fixed start seed; 24 bits are used
};

// The whole part of r * n + 1: a number from 1 to n (n >= 1).
int random_pick(RandomSource& random, int n);

} // namespace quibo
