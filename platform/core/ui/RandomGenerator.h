#pragma once

#include <cstdint>

namespace platform {

// The program's source of pseudo-random numbers, with the C library's
// srand()/rand() contract: seed() restarts the sequence, next() gives a value
// from 0 to kMax.
class RandomGenerator {
public:
    static constexpr int32_t kMax = 0x7FFF; // RAND_MAX of the program's C runtime

    virtual ~RandomGenerator() = default;
    virtual void seed(uint32_t seed) = 0;
    virtual int32_t next() = 0;
};

} // namespace platform
