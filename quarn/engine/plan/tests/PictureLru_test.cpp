#include "plan/PictureLru.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Entry
{
    QImage picture;
};

// A picture of the bytes given, in 4-byte pixels.
Entry Sized(int bytes)
{
    return Entry{QImage(bytes / 4, 1, QImage::Format_ARGB32)};
}

using Lru = PictureLru<std::string, Entry>;

bool Holds(Lru& lru, const std::string& key)
{
    return lru.Find(key) != nullptr;
}

} // namespace

// An entry found becomes the most recent: the one not found since goes first
// once the entries pass the most allowed.
TEST(PictureLruTest, EvictsTheLeastRecentlyFoundBeyondTheMostEntries)
{
    Lru lru(1 << 20, 2);
    lru.Add("a", Sized(16));
    lru.Add("b", Sized(16));
    ASSERT_NE(lru.Find("a"), nullptr);
    lru.Add("c", Sized(16));
    EXPECT_EQ(lru.Size(), 2u);
    EXPECT_TRUE(Holds(lru, "a"));
    EXPECT_TRUE(Holds(lru, "c"));
    EXPECT_FALSE(Holds(lru, "b"));
    EXPECT_EQ(lru.Bytes(), 32u);
}

// Beyond the budget in bytes the least recent go, the most recent stays
// whatever its size; a picture given to an entry counts at once.
TEST(PictureLruTest, KeepsThePicturesWithinTheBudget)
{
    Lru lru(64);
    lru.Add("a", Sized(32));
    lru.Add("b", Sized(32));
    EXPECT_EQ(lru.Bytes(), 64u);
    lru.Add("large", Sized(128));
    EXPECT_EQ(lru.Size(), 1u);
    EXPECT_EQ(lru.Bytes(), 128u);
    EXPECT_TRUE(Holds(lru, "large"));

    lru.Add("a", Sized(0));
    lru.SetPicture(*lru.Find("a"), Sized(48).picture);
    EXPECT_FALSE(Holds(lru, "large"));
    EXPECT_EQ(lru.Bytes(), 48u);
}

// An entry removed by key, or by what it holds, is not found and its bytes
// no longer count; the others keep their order.
TEST(PictureLruTest, RemovesEntriesByKeyAndByPredicate)
{
    Lru lru(1 << 20, 3);
    lru.Add("a", Sized(16));
    lru.Add("b", Sized(32));
    lru.Add("c", Sized(64));
    lru.Remove("b");
    lru.Remove("missing");
    EXPECT_FALSE(Holds(lru, "b"));
    EXPECT_EQ(lru.Size(), 2u);
    EXPECT_EQ(lru.Bytes(), 80u);
    lru.RemoveIf([](const Entry& entry) { return entry.picture.sizeInBytes() == 64; });
    EXPECT_FALSE(Holds(lru, "c"));
    EXPECT_EQ(lru.Bytes(), 16u);
    lru.Add("d", Sized(16));
    lru.Add("e", Sized(16));
    lru.Add("f", Sized(16));
    EXPECT_FALSE(Holds(lru, "a")) << "the oldest goes when a fourth is added";
    EXPECT_TRUE(Holds(lru, "d"));
}
