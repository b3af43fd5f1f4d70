#pragma once

#include "ui/RandomGenerator.h"

namespace platform {

// srand()/rand() of the Windows C runtime the program was written against,
// so a seed gives the sequence it gave there: a linear congruential generator
// whose state starts at 1 and yields bits 16 to 30 of each new state.
class CRuntimeRandom : public RandomGenerator {
public:
    void seed(uint32_t seed) override { m_state = seed; }
    int32_t next() override;

private:
    uint32_t m_state = 1;
};

} // namespace platform
