/*
 * Checks the exact bytes the archive writes and how its reads behave within the data, past its end
 * and on a storing archive.
 */
#include "ByteArchive.h"
#include <cmath>

#include <gtest/gtest.h>

TEST(ByteArchive, WritesLittleEndianScalars)
{
    ByteArchive archive;
    archive.WriteUInt8(0xff);
    archive.WriteUInt16(0xfffe);
    archive.WriteInt32(-2);
    archive.WriteUInt32(0x01020304);
    // The values take 1, 2, 4 and 4 bytes, low byte first and without padding: 0xfffe becomes fe
    // ff, and -2 becomes fe ff ff ff.
    EXPECT_EQ(archive.Stored(), QByteArray::fromHex("fffeff" "feffffff" "04030201"));
}

TEST(ByteArchive, ReadsBackInOrder)
{
    ByteArchive out;
    // The smallest int32 is written as a sum because 2147483648 does not fit an int.
    out.WriteInt32(-2147483647 - 1);
    out.WriteFloat(-0.0f);
    out.WriteBytes("abc");
    ByteArchive in(out.Stored());
    int32_t number = 0;
    float value = 1.0f;
    QByteArray bytes;
    EXPECT_TRUE(in.ReadInt32(number));
    EXPECT_TRUE(in.ReadFloat(value));
    EXPECT_TRUE(in.ReadBytes(3, bytes));
    EXPECT_EQ(number, -2147483647 - 1);
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows that it survived.
    EXPECT_TRUE(std::signbit(value));
    EXPECT_EQ(bytes, "abc");
    EXPECT_FALSE(in.Failed());
}

TEST(ByteArchive, ShortReadFailsAndLaterReadsFailToo)
{
    const QByteArray source = QByteArray::fromHex("010203");
    ByteArchive in(source);
    int32_t number = 7;
    EXPECT_FALSE(in.ReadInt32(number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(in.Failed());
    // All three bytes are still unread and one would be enough, so only the failed flag can refuse
    // this read.
    uint8_t byte = 9;
    EXPECT_FALSE(in.ReadUInt8(byte)) << "a failed archive stays failed";
    EXPECT_EQ(byte, 0);
}

TEST(ByteArchive, HugeOrNegativeByteCountIsRefusedWithoutReading)
{
    const QByteArray source = QByteArray::fromHex("0102");
    // One more than the two bytes present, a huge count and a negative one. Each needs a new
    // archive, since a failure is lasting.
    for (const qint64 count : {qint64(3), qint64(0x7fffffffffffLL), qint64(-1)}) {
        ByteArchive in(source);
        QByteArray bytes = "x";
        EXPECT_FALSE(in.ReadBytes(count, bytes)) << count;
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_TRUE(in.Failed());
    }
}

TEST(ByteArchive, StoringArchiveCannotRead)
{
    ByteArchive out;
    uint8_t byte = 1;
    EXPECT_FALSE(out.ReadUInt8(byte));
    EXPECT_TRUE(out.Failed());
}
