/*
 * Checks the binary record in which a tile's geometry is stored: two strings, thirteen four-byte
 * scalars, the point count and the points. Records are written by SerializeTileGeometry and read
 * by ParseTileGeometry, whole, cut short, altered or filled with random bytes. The rule throughout
 * is that the reader either returns Ok with a usable geometry or names a fault and leaves the
 * geometry empty. To show that, many tests start from a filled Octagon, so that values left over
 * would be seen.
 */
#include "TileGeometry.h"
#include "TileGeometryRecord.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

TileGeometry Rectangle(float width, float height)
{
    TileGeometry geometry;
    geometry.width = width;
    geometry.height = height;
    // The outline is stored in the record too, so it has to be built before the geometry is
    // written or compared.
    BuildTileOutline(geometry);
    return geometry;
}

TileGeometry Octagon()
{
    // Fills fields that Rectangle leaves at their defaults: names with letters outside ASCII, a
    // cut with its chamfer, the corner flags and one inverted side.
    TileGeometry geometry;
    geometry.folderPart = "Keramo\\Klasik\\Šedá\\";
    geometry.fileName = "Šedá osmiúhelník 300x300.jpg";
    geometry.fileNameOrigin = 1;
    geometry.width = 300;
    geometry.height = 300;
    geometry.shape = 1;
    geometry.xy = 60;
    // Takes the chamfer from xy, so the cut must be set before; the outline at the end needs the
    // shape, the cut and the flags.
    XyToChamfer(geometry);
    geometry.cornerUL = geometry.cornerUR = geometry.cornerBR = geometry.cornerBL = 1;
    geometry.inverseR = 1;
    BuildTileOutline(geometry);
    return geometry;
}

TEST(TileGeometryRecord, RectangleWithEmptyNamesIsNinetySixBytes)
{
    const QByteArray record = SerializeTileGeometry(Rectangle(300, 200));
    ASSERT_EQ(record.size(), 96);
    // Two empty strings of 4 bytes, 13 scalars of 4, the count of 4 and four points of 8 make 8 +
    // 52 + 4 + 32 = 96. Numbers are little-endian: 00009643 is the float 0x43960000, which is 300.
    const QByteArray expected = QByteArray::fromHex(
        "fffeff00" "fffeff00"
        "00000000" "00009643" "00004843" "00000000" "00000000" "00000000" "00000000"
        "00000000" "00000000" "00000000" "00000000" "00000000" "00000000"
        "04000000"
        "00000000" "00000000" "00009643" "00000000" "00009643" "00004843" "00000000" "00004843");
    EXPECT_EQ(record.toHex(), expected.toHex());
    TileGeometry read;
    ASSERT_EQ(ParseTileGeometry(record, read), TileGeometryStatus::Ok);
    EXPECT_EQ(read, Rectangle(300, 200));
}

TEST(TileGeometryRecord, EveryFieldReadsBackEqual)
{
    const TileGeometry written = Octagon();
    TileGeometry read;
    ASSERT_EQ(ParseTileGeometry(SerializeTileGeometry(written), read), TileGeometryStatus::Ok);
    EXPECT_EQ(read, written);
}

TEST(TileGeometryRecord, LongFileNameGetsTheThreeByteLength)
{
    TileGeometry geometry = Rectangle(10, 10);
    geometry.fileName = QString(300, u'x');
    const QByteArray record = SerializeTileGeometry(geometry);
    // Skips the 4 bytes of the empty folder. After the tag fffeff, a length byte of ff says that
    // two more bytes hold the length: 2c01 is 0x012c = 300. The text then takes 600 bytes, two for
    // each character.
    EXPECT_EQ(record.mid(4, 6).toHex(), "fffeffff2c01");
    EXPECT_EQ(record.size(), 96 + 2 + 600);
    TileGeometry read;
    ASSERT_EQ(ParseTileGeometry(record, read), TileGeometryStatus::Ok);
    EXPECT_EQ(read.fileName, geometry.fileName);
}

TEST(TileGeometryRecord, NarrowStringsOfAnOlderWriterAreRead)
{
    QByteArray record = SerializeTileGeometry(Rectangle(300, 200));
    // Narrow strings have no tag, only a length byte and the characters. The 8 bytes of two empty
    // wide strings become 7, so the scalars start one byte earlier; the width read below shows
    // that the reader follows.
    record.replace(0, 8, QByteArray::fromHex("00" "05" "612e6a7067")); // "" and "a.jpg"
    TileGeometry read;
    ASSERT_EQ(ParseTileGeometry(record, read), TileGeometryStatus::Ok);
    EXPECT_EQ(read.fileName, "a.jpg");
    EXPECT_EQ(read.width, 300.0f);
}

TEST(TileGeometryRecord, BytesAfterTheLastPointAreIgnored)
{
    TileGeometry read;
    EXPECT_EQ(ParseTileGeometry(SerializeTileGeometry(Octagon()) + "trailing", read), TileGeometryStatus::Ok);
    EXPECT_EQ(read, Octagon());
}

// Malformed records: each is a fault of that one tile, reported, the
// geometry left empty, nothing read past the bytes.
struct MalformedCase {
    const char* name;
    // Starts like a record in most cases, so that the reader gets as far as the fault that the
    // case is about.
    QByteArray bytes;
    TileGeometryStatus status;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

QByteArray WithPointCount(int32_t count)
{
    QByteArray record = SerializeTileGeometry(Rectangle(1, 1));
    // The count follows two empty strings, 8 bytes, and 13 scalars, so it stands at byte 60. A new
    // scalar or a name in the rectangle would move it.
    const int countAt = 8 + 13 * 4;
    // Written low byte first. The cast to unsigned makes -1 four bytes of ff.
    for (int i = 0; i < 4; ++i)
        record[countAt + i] = static_cast<char>((static_cast<uint32_t>(count) >> (8 * i)) & 0xff);
    return record;
}

class MalformedRecord : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedRecord, IsReportedAndLeavesTheGeometryEmpty)
{
    // Filled beforehand, so that the comparison below proves the reader clears the geometry and
    // does not merely leave it alone.
    TileGeometry read = Octagon();
    EXPECT_EQ(ParseTileGeometry(GetParam().bytes, read), GetParam().status);
    EXPECT_EQ(read, TileGeometry());
    EXPECT_FALSE(TileGeometryStatusText(GetParam().status).isEmpty());
}

// NinePoints adds 40 bytes to the 32 stored, just the 72 that nine points need, so only the count
// is at fault. Eight is an allowed count but needs 64 bytes where 32 are stored, hence Truncated.
// The string of 0xffffffff units checks that its size in bytes does not wrap round to something
// small.
INSTANTIATE_TEST_SUITE_P(TileGeometryRecord, MalformedRecord, ::testing::Values(
    MalformedCase{"NullColumn", QByteArray(), TileGeometryStatus::Empty},
    MalformedCase{"OneByte", QByteArray::fromHex("ff"), TileGeometryStatus::Truncated},
    MalformedCase{"StringLongerThanRecord", QByteArray::fromHex("fffeff7f4100"), TileGeometryStatus::Truncated},
    MalformedCase{"StringOfFourGigaUnits", QByteArray::fromHex("fffeffffffffffffffff41"), TileGeometryStatus::Truncated},
    MalformedCase{"SecondUnicodeTag", QByteArray::fromHex("fffefffffeff00"), TileGeometryStatus::BadString},
    MalformedCase{"EndsInsideTheScalars", SerializeTileGeometry(Rectangle(3, 2)).left(30), TileGeometryStatus::Truncated},
    MalformedCase{"EndsInsideThePoints", SerializeTileGeometry(Rectangle(3, 2)).chopped(3), TileGeometryStatus::Truncated},
    MalformedCase{"NinePoints", WithPointCount(9) + QByteArray(40, '\0'), TileGeometryStatus::BadPointCount},
    MalformedCase{"NegativePointCount", WithPointCount(-1), TileGeometryStatus::BadPointCount},
    MalformedCase{"HugePointCount", WithPointCount(0x7fffffff), TileGeometryStatus::BadPointCount},
    MalformedCase{"CountSaysMoreThanStored", WithPointCount(8), TileGeometryStatus::Truncated}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers a tile cannot have: the record is whole, but its tile would
// overflow the laying's integer sizes or make a project that no longer
// opens. Each is that tile's fault, named with its value.
struct OutOfRangeCase {
    const char* name;
    // Changes one field of a good rectangle whose outline is already built; the outline is not
    // rebuilt, so the other values stay in range.
    std::function<void(TileGeometry&)> change;
    const char* says;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* out) { *out << c.name; }

class OutOfRangeRecord : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(OutOfRangeRecord, IsRefusedNamingTheValue)
{
    TileGeometry stored = Rectangle(300, 200);
    GetParam().change(stored);
    TileGeometry read = Octagon();
    QString fault;
    // The writer stores such values as they are; refusing them is the reader's part. The fault
    // text is an optional third argument that the other tests leave out.
    EXPECT_EQ(ParseTileGeometry(SerializeTileGeometry(stored), read, &fault), TileGeometryStatus::OutOfRange);
    EXPECT_EQ(read, TileGeometry());
    EXPECT_EQ(fault, QString::fromUtf8(GetParam().says));
}

const float kInfinity = std::numeric_limits<float>::infinity();
// A NaN compares false with both limits, so a check that only asks whether a value is below or
// above them would let it pass.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Sizes must lie from 0.01 to 5000, while cut and chamfer may also be 0. Outline points are
// numbered from 1 in the message: outline[2], the corner (300, 200), is told as point 3.
INSTANTIATE_TEST_SUITE_P(TileGeometryRecord, OutOfRangeRecord, ::testing::Values(
    OutOfRangeCase{"AWidthOfAThousandKilometres", [](TileGeometry& g) { g.width = 1e9f; },
                   "šířka 1000000000 mm je mimo rozsah formuláře dlaždice (0,01 až 5000 mm)"},
    OutOfRangeCase{"AWidthPastTheIntegers", [](TileGeometry& g) { g.width = 3e9f; },
                   "šířka 3000000000 mm je mimo rozsah formuláře dlaždice (0,01 až 5000 mm)"},
    OutOfRangeCase{"AHugeHeight", [](TileGeometry& g) { g.height = 1e30f; },
                   "výška 1e+30 mm je mimo rozsah formuláře dlaždice (0,01 až 5000 mm)"},
    OutOfRangeCase{"ANaNWidth", [](TileGeometry& g) { g.width = kNaN; },
                   "šířka nan mm je mimo rozsah formuláře dlaždice (0,01 až 5000 mm)"},
    OutOfRangeCase{"AnInfiniteHeight", [](TileGeometry& g) { g.height = kInfinity; },
                   "výška inf mm je mimo rozsah formuláře dlaždice (0,01 až 5000 mm)"},
    OutOfRangeCase{"ANoughtWidth", [](TileGeometry& g) { g.width = 0; },
                   "šířka 0 mm je mimo rozsah formuláře dlaždice (0,01 až 5000 mm)"},
    OutOfRangeCase{"ANegativeHeight", [](TileGeometry& g) { g.height = -300; },
                   "výška -300 mm je mimo rozsah formuláře dlaždice (0,01 až 5000 mm)"},
    OutOfRangeCase{"ANaNCornerCut", [](TileGeometry& g) { g.xy = kNaN; },
                   "odsazení zkosení nan mm je mimo rozsah formuláře dlaždice (0 až 5000 mm)"},
    OutOfRangeCase{"AHugeChamfer", [](TileGeometry& g) { g.chamfer = 1e30f; },
                   "zkosení 1e+30 mm je mimo rozsah formuláře dlaždice (0 až 5000 mm)"},
    OutOfRangeCase{"AnOutlinePointFarAway", [](TileGeometry& g) { g.outline[2].x = 1e30f; },
                   "bod obrysu 3 [1e+30; 200] mm leží mimo ±100000 mm"},
    OutOfRangeCase{"ANaNOutlinePoint", [](TileGeometry& g) { g.outline[0].y = kNaN; },
                   "bod obrysu 1 [0; nan] mm leží mimo ±100000 mm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TileGeometryRecord, EveryTruncationOfAValidRecordIsAFault)
{
    const QByteArray record = SerializeTileGeometry(Octagon());
    // Stops one byte short of the whole record. Length 0 is a fault as well, reported as Empty.
    for (qsizetype length = 0; length < record.size(); ++length) {
        TileGeometry read;
        EXPECT_NE(ParseTileGeometry(record.left(length), read), TileGeometryStatus::Ok) << length;
    }
}

TEST(TileGeometryRecord, RandomBytesAndFlippedBytesNeverBreakTheReader)
{
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(20261214);
    const QByteArray valid = SerializeTileGeometry(Octagon());
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = valid;
        // Odd rounds are random bytes of length 0 to 199; even rounds keep the valid record and
        // replace one byte, which gets past the first checks far more often.
        if (round % 2) {
            bytes.resize(random.bounded(200));
            for (char& byte : bytes)
                byte = static_cast<char>(random.bounded(256));
        } else {
            bytes[random.bounded(static_cast<int>(bytes.size()))] = static_cast<char>(random.bounded(256));
        }
        TileGeometry read;
        // Either result is allowed, since a replaced byte may be harmless, in a file name for
        // example. What must hold is that Ok comes with a count that fits the array and a fault
        // with an empty geometry.
        if (ParseTileGeometry(bytes, read) == TileGeometryStatus::Ok)
            EXPECT_LE(read.pointCount, TileGeometry::maxPoints);
        else
            EXPECT_EQ(read, TileGeometry());
    }
}

TEST(TileGeometryRecord, WriterClampsAnImpossiblePointCount)
{
    TileGeometry geometry = Rectangle(1, 1);
    // More than the eight points the array holds: the writer must lower the count to 8 and not
    // read past the end, and the record must still be readable.
    geometry.pointCount = 12;
    TileGeometry read;
    ASSERT_EQ(ParseTileGeometry(SerializeTileGeometry(geometry), read), TileGeometryStatus::Ok);
    EXPECT_EQ(read.pointCount, 8);
}

} // namespace
