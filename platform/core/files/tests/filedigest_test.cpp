#include "files/FileDigest.h"

#include <QBuffer>
#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace platform {
namespace {

// Bytes that repeat no block of the hash's 64.
QByteArray Content(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    uint32_t state = 2463534242u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state);
    }
    return bytes;
}

QByteArray Sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A content added in pieces of one size: the digest a journal keeps of it
// must be the SHA-256 any other reader computes, or a journal of one build
// would not know the files of another.
struct DigestCase
{
    const char* name;
    qsizetype size;
    qsizetype piece;
};

void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }

const DigestCase kDigestCases[] = {
    {"Empty", 0, 1},
    {"OneByte", 1, 1},
    {"LastBlockFullOfLength", 55, 55},
    {"LengthInANewBlock", 56, 7},
    {"OneBlock", 64, 64},
    {"BlocksSplitAcrossPieces", 1000, 63},
    {"ThreeMegabytesInOnePiece", 3 << 20, 3 << 20},
    {"ThreeMegabytesInPiecesOfAMegabyte", 3 << 20, 1 << 20},
};

class FileDigestTest : public ::testing::TestWithParam<DigestCase> {};

TEST_P(FileDigestTest, IsTheContentsSha256InHexadecimal)
{
    const DigestCase& c = GetParam();
    const QByteArray content = Content(c.size);
    FileDigest added;
    for (qsizetype at = 0; at < content.size(); at += c.piece)
        added.add(QByteArrayView(content).sliced(at, std::min(c.piece, content.size() - at)));
    EXPECT_EQ(added.hex(), Sha256Hex(content));

    QBuffer device;
    device.setData(content);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    FileDigest read;
    ASSERT_TRUE(read.add(device));
    EXPECT_EQ(read.hex(), Sha256Hex(content));
}

INSTANTIATE_TEST_SUITE_P(Cases, FileDigestTest, ::testing::ValuesIn(kDigestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileDigestDevice, FailsOnADeviceNotOpenForReading)
{
    QBuffer closed;
    EXPECT_FALSE(FileDigest().add(closed));
}

} // namespace
} // namespace platform
