/*
 * Checks a point's default value, its stored form and its loading from complete and from cut data.
 */
#include "ByteArchive.h"
#include "CPoint2D.h"

#include <gtest/gtest.h>

TEST(CPoint2D, StartsAtOrigin)
{
    const CPoint2D point;
    EXPECT_EQ(point.x, 0.0f);
    EXPECT_EQ(point.y, 0.0f);
}

TEST(CPoint2D, StoresEightLittleEndianBytesXThenY)
{
    CPoint2D point(1.0f, -2.5f);
    ByteArchive archive;
    point.Serialize(archive);
    // 1.0 is 0x3f800000 and -2.5 is 0xc0200000, each with its low byte first.
    EXPECT_EQ(archive.Stored(), QByteArray::fromHex("0000803f000020c0"));
}

TEST(CPoint2D, LoadsWhatWasStored)
{
    CPoint2D stored(333.3f, 1e-7f);
    ByteArchive out;
    stored.Serialize(out);
    // Stored twice so that the second load succeeds only if the first takes exactly its own 8
    // bytes.
    stored.Serialize(out);

    ByteArchive in(out.Stored());
    CPoint2D first, second;
    first.Serialize(in);
    second.Serialize(in);
    EXPECT_EQ(first, stored);
    EXPECT_EQ(second, stored);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0);
}

TEST(CPoint2D, LoadPastEndLeavesZeroAndFailsArchive)
{
    // Four bytes for x and only two of the four for y, so x loads as 1 and y turns from 5 to 0.
    const QByteArray bytes = QByteArray::fromHex("0000803f0000");
    ByteArchive in(bytes);
    CPoint2D point(5.0f, 5.0f);
    point.Serialize(in);
    EXPECT_EQ(point.x, 1.0f);
    EXPECT_EQ(point.y, 0.0f);
    EXPECT_TRUE(in.Failed());
}
