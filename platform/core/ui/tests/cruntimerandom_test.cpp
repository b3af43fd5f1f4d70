/*
 * Checks that CRuntimeRandom repeats one fixed sequence per seed, starts as if seeded with 1 and
 * reaches both ends of 0 to kMax; Draw takes the numbers through the RandomGenerator interface and
 * moves on the generator it is given.
 */
#include "ui/CRuntimeRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

std::vector<int32_t> Draw(RandomGenerator& random, int count)
{
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.next());
    return values;
}

TEST(CRuntimeRandomTest, StartsWithTheSequenceOfSeedOne)
{
    CRuntimeRandom random;
    EXPECT_EQ(Draw(random, 5), (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));
    random.seed(1);
    EXPECT_EQ(Draw(random, 2), (std::vector<int32_t>{41, 18467}));
}

TEST(CRuntimeRandomTest, ASeedRestartsItsSequence)
{
    CRuntimeRandom random;
    random.seed(1765432100u); // a time() value, as the laying seeds it
    const std::vector<int32_t> first = Draw(random, 50);
    random.seed(1765432100u);
    EXPECT_EQ(Draw(random, 50), first);
    random.seed(1765432101u);
    EXPECT_NE(Draw(random, 50), first);
}

TEST(CRuntimeRandomTest, StaysWithinItsRange)
{
    CRuntimeRandom random;
    random.seed(0xFFFFFFFFu);
    // Each extreme starts at the opposite end, so the drawn values can only pull it outwards; both
    // 0 and kMax have to turn up among the 100000 draws.
    int32_t lowest = RandomGenerator::kMax;
    int32_t highest = 0;
    for (int32_t value : Draw(random, 100000)) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, RandomGenerator::kMax);
}

} // namespace
} // namespace platform
