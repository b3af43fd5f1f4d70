/*
 * Checks which ids the pool hands out, takes back and refuses, along with its counts. Each test
 * starts from a pool freshly reset to 32, of which ids 1 to 31 can be given out.
 */
#include "kernel/CIdPool.h"

#include <gtest/gtest.h>

namespace {

class IdPool32 : public testing::Test
{
protected:
    void SetUp() override { pool.Reset(32); }
    CIdPool pool;
};

TEST_F(IdPool32, HandsOutOneFirstAndRefusesWhenFull)
{
    EXPECT_EQ(pool.Allocate(), 1);
    for (int32_t id = 2; id <= 31; ++id)
        ASSERT_EQ(pool.Allocate(), id);
    EXPECT_EQ(pool.Allocate(), CIdPool::kPoolFull);
    EXPECT_EQ(pool.UsedCount(), 31);
}

TEST_F(IdPool32, ReusesTheReleasedId)
{
    // Empties the pool first, so that the released id is the only one the next call can return.
    for (int32_t i = 0; i < 31; ++i)
        pool.Allocate();
    EXPECT_EQ(pool.Release(5), 0);
    EXPECT_EQ(pool.Allocate(), 5);
}

TEST_F(IdPool32, RefusesIdsOutOfRange)
{
    EXPECT_EQ(pool.Release(32), CIdPool::kIdOutOfRange);
    EXPECT_EQ(pool.Release(-1), CIdPool::kIdOutOfRange);
}

TEST_F(IdPool32, ReleasingAFreeIdKeepsTheCounts)
{
    pool.Allocate();
    // Id 7 was not handed out: its release still reports 0 but must not lower the used count.
    EXPECT_EQ(pool.Release(7), 0);
    EXPECT_EQ(pool.UsedCount(), 1);
    EXPECT_EQ(pool.FreeCount(), 31);
}

TEST_F(IdPool32, IdZeroIsNeverTakenBack)
{
    const int32_t first = pool.Allocate();
    EXPECT_EQ(pool.Release(0), CIdPool::kIdOutOfRange);
    EXPECT_EQ(pool.UsedCount(), 1);
    EXPECT_EQ(pool.Allocate(), first + 1);
}

} // namespace

TEST_F(IdPool32, TakesAFreeIdElseTheLowestFree)
{
    EXPECT_EQ(pool.Take(5), 5);
    EXPECT_EQ(pool.Take(5), 1) << "taken already";
    EXPECT_EQ(pool.Take(0), 2) << "0 is never handed out";
    EXPECT_EQ(pool.Take(32), 3) << "beyond the capacity";
    EXPECT_EQ(pool.Allocate(), 4);
    // Skips 5, which the first Take still holds.
    EXPECT_EQ(pool.Allocate(), 6);
    EXPECT_EQ(pool.UsedCount(), 6);
}
