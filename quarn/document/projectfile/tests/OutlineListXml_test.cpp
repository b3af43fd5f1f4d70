/*
 * Checks how walls and openings are written to XML, read back, and compared with outlines supplied
 * by the host. Written puts both lists into one document, ReadOutlineListsXml turns a parsed
 * document back into outlines, and ExpectSameOutline compares two outlines by writing their
 * segments again. Tables of XML text cover single walls, limits and refusals, with Edge, Comb,
 * Segments and Points generating the large inputs. The HostComparison tests call
 * CompareOutlineListsXml instead, which reports through the changed flag whether the stored
 * outlines differ from those it is given.
 */
#include "projectfile/OutlineListXml.h"

#include "contour/CArcSegment.h"
#include "contour/CAreaContour.h"
#include "contour/CBezierSegment.h"

#include "projectfile/tests/XmlTestSupport.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using projectfile_test::Parse;
using platform::XmlDocument;
using platform::XmlElement;

// Splits text at blanks and each piece at its first '=', so "id=12 offset=0" gives the pairs (id,
// 12) and (offset, 0). The list is ordered, so comparing it with attributes() also fixes the order
// in which attributes are written. A value cannot contain a blank.
QList<std::pair<QString, QString>> Attributes(const char* pairs)
{
    QList<std::pair<QString, QString>> result;
    for (const QString& pair : QString::fromLatin1(pairs).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        result.append({pair.left(equals), pair.mid(equals + 1)});
    }
    return result;
}

std::unique_ptr<CAreaContour> Rectangle(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return CAreaContour::FromRectArea(QRect(left, top, width, height));
}

// Builds an outline of one open edge. The bounds are refreshed once the edge is in place, in the
// same order as the round-trip test does after appending segments.
std::unique_ptr<CAreaContour> Straight(QPoint from, QPoint to)
{
    auto outline = std::make_unique<CAreaContour>();
    outline->AddLine(from.x(), from.y(), to.x(), to.y());
    outline->UpdateBounds();
    return outline;
}

// The workspace size matters when there is a single wall, whose stored width and height follow
// from it; with several walls each one's own bounds are used.
XmlDocument Written(const OutlineList& walls, const OutlineList& openings, QSize workspace = QSize(3040, 2540))
{
    XmlDocument document = XmlDocument::create(QStringLiteral("QuarnDoc"));
    XmlElement root = document.root();
    WriteWallListXml(root, walls, workspace);
    WriteHoleListXml(root, openings);
    return document;
}

TEST(OutlineListXmlTest, StraightEdgeIsABezierWithItsControlPointsOnItsEnds)
{
    OutlineList walls;
    walls.push_back(Straight(QPoint(0, 0), QPoint(3000, 0)));
    walls.front()->id = 12;
    walls.front()->sideIndex = 2;
    walls.front()->constructionType = 2;
    walls.front()->color = 0x0000FF;
    const XmlDocument document = Written(walls, {});

    const XmlElement wall = document.root().firstChild(QStringLiteral("WallList")).firstChild();
    // The wall is a flat edge, so height=2500 cannot come from its bounds. Both sizes are the
    // workspace's less 40: 3040 - 40 = 3000 and 2540 - 40 = 2500. The colour 0x0000FF is written
    // in decimal as 255.
    EXPECT_EQ(wall.attributes(),
              Attributes("id=12 sideIndex=2 constructionType=2 offset=0 color=255 width=3000 height=2500"));
    // The first two points coincide at the start of the edge and the last two at its end. The i
    // attribute comes from the list writer: WriteSegmentAttributes alone does not write one, as
    // the arc test shows.
    EXPECT_EQ(wall.firstChild(QStringLiteral("Segment")).attributes(),
              Attributes("i=0 type=0 aX=0 aY=0 bX=0 bY=0 cX=3000 cY=0 dX=3000 dY=0"));
}

TEST(OutlineListXmlTest, ArcIsWrittenWithCentreRadiiEndsAndSense)
{
    XmlDocument document = XmlDocument::create(QStringLiteral("Segment"));
    XmlElement element = document.root();
    // The constructor takes centre, radii, start, end and sense, the same order as the attributes
    // expected below.
    const CArcSegment arc(500, 400, 100, 100, 600, 400, 400, 400, true);
    WriteSegmentAttributes(element, &arc);
    EXPECT_EQ(element.attributes(), Attributes("type=1 cX=500 cY=400 a=100 b=100 sX=600 sY=400 eX=400 eY=400 ccw=1"));
}

TEST(OutlineListXmlTest, SeveralWallsCarryTheirOwnBoundingSize)
{
    OutlineList walls;
    walls.push_back(Rectangle(20, 20, 3000, 2500));
    // The size 700 x 400 differs from the first wall and from the workspace, so only this wall's
    // own bounds can produce it.
    walls.push_back(Rectangle(100, 50, 700, 400));
    const XmlDocument document = Written(walls, {});
    const QList<XmlElement> stored = document.elements(QStringLiteral("Wall"));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].attribute(QStringLiteral("width")), QStringLiteral("3000"));
    EXPECT_EQ(stored[0].attribute(QStringLiteral("height")), QStringLiteral("2500"));
    EXPECT_EQ(stored[1].attribute(QStringLiteral("width")), QStringLiteral("700"));
    EXPECT_EQ(stored[1].attribute(QStringLiteral("height")), QStringLiteral("400"));
}

// Segments are compared through WriteSegmentAttributes, which covers their type and coordinates
// without a cast to the concrete class. Colour is left to the caller, as walls and openings differ
// there. The written outline needs at least one segment, because its first one is read here, and
// its bounds must be up to date. A failing ASSERT leaves only this helper; the calling test goes
// on.
void ExpectSameOutline(const CAreaContour& read, const CAreaContour& written)
{
    EXPECT_EQ(read.id, written.id);
    EXPECT_EQ(read.sideIndex, written.sideIndex);
    EXPECT_EQ(read.constructionType, written.constructionType);
    EXPECT_EQ(read.offset, written.offset);
    EXPECT_EQ(read.StartPoint(), written.Segments().front()->GetStartPoint());
    EXPECT_EQ(read.Bounds(), written.Bounds());
    EXPECT_TRUE(read.IsRegionValid());
    ASSERT_EQ(read.Segments().size(), written.Segments().size());
    for (size_t i = 0; i < read.Segments().size(); ++i) {
        XmlDocument a = XmlDocument::create(QStringLiteral("Segment"));
        XmlDocument b = XmlDocument::create(QStringLiteral("Segment"));
        XmlElement readElement = a.root();
        XmlElement writtenElement = b.root();
        WriteSegmentAttributes(readElement, read.Segments()[i].get());
        WriteSegmentAttributes(writtenElement, written.Segments()[i].get());
        EXPECT_EQ(readElement.attributes(), writtenElement.attributes()) << "segment " << i;
    }
}

TEST(OutlineListXmlTest, WallsAndOpeningsSurviveAWriteAndRead)
{
    OutlineList walls;
    walls.push_back(Rectangle(20, 20, 3000, 2500));
    walls.back()->AppendSegment(std::make_unique<CArcSegment>(20, 1270, 50, 50, 20, 1320, 20, 1220, false));
    // This curve starts at (1, 2) although the arc before it ends at (20, 1220), so the read also
    // has to accept a gap between segments and keep both ends as they are.
    walls.back()->AppendSegment(std::make_unique<CBezierSegment>(1, 2, 30, 40, 500, 600, 7, 8));
    // Has to follow the appended segments, since ExpectSameOutline compares these bounds with
    // those of the outline that was read.
    walls.back()->UpdateBounds();
    walls.back()->id = 7;
    walls.back()->sideIndex = 1;
    walls.back()->constructionType = 5;
    walls.back()->offset = -15;
    walls.back()->color = 0x00A0B0C0;
    OutlineList openings;
    openings.push_back(Rectangle(320, 220, 200, 200));
    openings.back()->id = 9;
    openings.back()->constructionType = 2;

    OutlineList readWalls;
    OutlineList readOpenings;
    const OutlineReadResult result =
        ReadOutlineListsXml(Parse(Written(walls, openings).toBytes()).root(), readWalls, readOpenings);

    ASSERT_FALSE(result.refusal);
    EXPECT_FALSE(result.changed);
    ASSERT_EQ(readWalls.size(), 1u);
    ASSERT_EQ(readOpenings.size(), 1u);
    ExpectSameOutline(*readWalls[0], *walls[0]);
    EXPECT_EQ(readWalls[0]->color, 0x00A0B0C0u);
    ExpectSameOutline(*readOpenings[0], *openings[0]);
    // The test sets no colour on the opening and expects 0xFFFFFF after the read, whereas the wall
    // gets its stored colour back.
    EXPECT_EQ(readOpenings[0]->color, 0xFFFFFFu);
}

// One wall read from a file.
struct WallCase {
    const char* name;
    const char* wall; // the Wall element
    const char* segmentKind; // "arc" or "bezier" for the first segment
    // Compared only when segmentKind is "arc"; in the Bezier rows the value has no effect.
    bool ccw;
    QPoint start;
    uint32_t color;
    int32_t id;
    int32_t sideIndex;
    int32_t constructionType;
};

// Missing attributes read as 0. Type 1 gives an arc, while 2 or no type gives a Bezier. The id,
// sideIndex and constructionType stand or fall together: constructionType 6 beside id 12 and
// sideIndex 3 leaves 0, 0 and 0, while 5 is still accepted. Segments keep document order, so the
// one marked i="1" but placed first supplies the start point (9, 9).
const WallCase kWallCases[] = {
    {"ArcCounterClockwise",
     R"(<Wall color="255"><Segment type="1" cX="5" cY="5" a="5" b="5" sX="10" sY="5" eX="0" eY="5" ccw="1"/></Wall>)",
     "arc", true, QPoint(10, 5), 255, 0, 0, 0},
    {"ArcWithOtherSenseTextIsClockwise",
     R"(<Wall><Segment type="1" cX="5" cY="5" a="5" b="5" sX="10" sY="5" eX="0" eY="5" ccw="true"/></Wall>)", "arc",
     false, QPoint(10, 5), 0, 0, 0, 0},
    {"TypeTwoIsABezier", R"(<Wall><Segment type="2" aX="1" aY="2" bX="3" bY="4" cX="5" cY="6" dX="7" dY="8"/></Wall>)",
     "bezier", false, QPoint(1, 2), 0, 0, 0, 0},
    {"SegmentsInDocumentOrderWhateverTheirPosition",
     R"(<Wall><Segment i="1" aX="9" aY="9"/><Segment i="0" aX="4" aY="4"/></Wall>)", "bezier", false, QPoint(9, 9), 0, 0,
     0, 0},
    {"HostKeyKept", R"(<Wall id="2147483647" sideIndex="3" constructionType="5"><Segment/></Wall>)", "bezier", false,
     QPoint(0, 0), 0, 2147483647, 3, 5},
    {"ConstructionTypeBeyondChimneyDropsTheKey", R"(<Wall id="12" sideIndex="3" constructionType="6"><Segment/></Wall>)",
     "bezier", false, QPoint(0, 0), 0, 0, 0, 0},
    {"NegativeIdDropsTheKey", R"(<Wall id="-1" sideIndex="3" constructionType="2"><Segment/></Wall>)", "bezier", false,
     QPoint(0, 0), 0, 0, 0, 0},
    {"NegativeSideIndexDropsTheKey", R"(<Wall id="12" sideIndex="-2" constructionType="2"><Segment/></Wall>)", "bezier",
     false, QPoint(0, 0), 0, 0, 0, 0},
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class WallReadTest : public testing::TestWithParam<WallCase> {};

TEST_P(WallReadTest, Reads)
{
    const WallCase& c = GetParam();
    OutlineList walls;
    OutlineList openings;
    const QByteArray xml = QByteArray("<QuarnDoc><WallList>") + c.wall + "</WallList></QuarnDoc>";
    ASSERT_FALSE(ReadOutlineListsXml(Parse(xml).root(), walls, openings).refusal);
    // Stops the test when no wall was read, since front() on an empty list is undefined. The first
    // segment is taken the same way, so a row's wall needs at least one.
    ASSERT_EQ(walls.size(), 1u);
    const CAreaContour& wall = *walls.front();
    const CContourSegment* first = wall.Segments().front().get();
    if (std::string(c.segmentKind) == "arc") {
        // The cast doubles as the check of the segment's type. The assertion has to end the test
        // on null because ccw is read through the pointer next.
        const auto* arc = dynamic_cast<const CArcSegment*>(first);
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->ccw, c.ccw);
    } else {
        EXPECT_NE(dynamic_cast<const CBezierSegment*>(first), nullptr);
    }
    EXPECT_EQ(wall.StartPoint(), c.start);
    EXPECT_EQ(wall.color, c.color);
    EXPECT_EQ(wall.id, c.id);
    EXPECT_EQ(wall.sideIndex, c.sideIndex);
    EXPECT_EQ(wall.constructionType, c.constructionType);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallReadTest, testing::ValuesIn(kWallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A straight edge as the file stores it: a Bezier with its inner control
// points on its ends.
QByteArray Edge(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Each piece runs from inside one attribute value into the next: for x1 = 0 and y1 = 5 it is
    // 0" aY="5, and the return line adds the opening name and the closing quote.
    const QByteArray a = QByteArray::number(x1) + "\" aY=\"" + QByteArray::number(y1);
    const QByteArray b = QByteArray::number(x1) + "\" bY=\"" + QByteArray::number(y1);
    const QByteArray c = QByteArray::number(x2) + "\" cY=\"" + QByteArray::number(y2);
    const QByteArray d = QByteArray::number(x2) + "\" dY=\"" + QByteArray::number(y2);
    return "<Segment aX=\"" + a + "\" bX=\"" + b + "\" cX=\"" + c + "\" dX=\"" + d + "\"/>";
}

// A wall of that many teeth, each 100 m tall and 1 m wide at its foot.
QByteArray Comb(int32_t teeth)
{
    // A tooth has two edges of about 100001.25 each. With the base of 99000, 99 teeth total about
    // 19,899,000, below the 20,000,000 that make twenty kilometres; 100 teeth total about
    // 20,100,000, above it. At 100 teeth x reaches exactly 100000, still within the coordinate
    // limit, so the refusal is due to length and not to range.
    QByteArray segments;
    for (int32_t i = 0; i < teeth; ++i)
        segments += Edge(i * 1000, 0, i * 1000 + 500, 100000) + Edge(i * 1000 + 500, 100000, i * 1000 + 1000, 0);
    segments += Edge(teeth * 1000, 0, 0, 0);
    return "<WallList><Wall>" + segments + "</Wall></WallList>";
}

// Segments at the origin, each of no length.
QByteArray Segments(int32_t count)
{
    QByteArray segments;
    for (int32_t i = 0; i < count; ++i)
        segments += "<Segment/>";
    return segments;
}

// Puts that many segments into a single wall. They have no length, so the segment limit is reached
// without touching the limit on edge length.
QByteArray Points(int32_t count)
{
    return "<WallList><Wall>" + Segments(count) + "</Wall></WallList>";
}

struct RefusedCase {
    const char* name;
    QByteArray lists;
    LoadRefusal::Reason reason;
    // Walls completed before the refusal stay in the caller's list, while the wall that caused it
    // is not added.
    size_t wallsKept;
};

// Range and shape are separate reasons, so the radius row keeps its arc off the centre with sX="1"
// and eY="1"; at the centre it would be improper as well. Negative radii are held to the same
// limit as positive ones. Segments are counted across both lists: 60000 in a wall and 40001 in an
// opening make 100001, one above the limit, and the finished wall is kept.
const RefusedCase kRefusedCases[] = {
    {"WallWithoutSegment", "<WallList><Wall><Segment/></Wall><Wall id=\"3\"/></WallList>",
     LoadRefusal::Reason::ImproperOutline, 1},
    {"PointsAtTheLimit",
     "<WallList><Wall><Segment aX=\"100000\" bY=\"-100000\"/><Segment type=\"1\" a=\"-100000\" b=\"100000\" "
     "sX=\"1\"  eY=\"1\"/></Wall></WallList>",
     LoadRefusal::Reason::None, 1},
    {"PointBeyondTheLimit", "<WallList><Wall><Segment aX=\"100001\"/></Wall></WallList>", LoadRefusal::Reason::OutOfRange,
     0},
    {"RadiusBeyondTheLimit", "<WallList><Wall><Segment type=\"1\" sX=\"1\" eY=\"1\" a=\"-200000\"/></Wall></WallList>",
     LoadRefusal::Reason::OutOfRange, 0},
    {"ArcStartingOnItsCentre",
     "<WallList><Wall><Segment type=\"1\" cX=\"5\" cY=\"5\" a=\"5\" b=\"5\" sX=\"5\" sY=\"5\" eX=\"0\" eY=\"5\"/>"
     "</Wall></WallList>",
     LoadRefusal::Reason::ImproperOutline, 0},
    {"OpeningArcEndingOnItsCentre", "<WallList/><HoleList><Hole><Segment type=\"1\"/></Hole></HoleList>",
     LoadRefusal::Reason::ImproperOutline, 0},
    {"OpeningPointBeyondThirtyTwoBits",
     "<WallList/><HoleList><Hole><Segment dY=\"-99999999999\"/></Hole></HoleList>", LoadRefusal::Reason::OutOfRange, 0},
    {"SegmentsAtTheLimit", Points(100000), LoadRefusal::Reason::None, 1},
    {"OneSegmentTooMany", Points(100001), LoadRefusal::Reason::TooManySegments, 0},
    {"SegmentsOfWallsAndOpeningsCountTogether",
     Points(60000) + "<HoleList><Hole>" + Segments(40001) + "</Hole></HoleList>",
     LoadRefusal::Reason::TooManySegments, 1},
    {"EdgesWithinTwentyKilometres", Comb(99), LoadRefusal::Reason::None, 1},
    {"EdgesBeyondTwentyKilometres", Comb(100), LoadRefusal::Reason::EdgesTooLong, 0},
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedFileTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFileTest, RefusesWithTheReason)
{
    const RefusedCase& c = GetParam();
    OutlineList walls;
    OutlineList openings;
    const QByteArray xml = QByteArray("<QuarnDoc>") + c.lists + "</QuarnDoc>";
    const OutlineReadResult result = ReadOutlineListsXml(Parse(xml).root(), walls, openings);
    EXPECT_EQ(result.refusal.reason, c.reason);
    EXPECT_EQ(walls.size(), c.wallsKept);
    // Holds for accepted rows too, as none of them contains an opening; an opening that is refused
    // is not added either.
    EXPECT_TRUE(openings.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedFileTest, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An opening may be empty where a wall may not: a Wall element without a segment is refused as
// ImproperOutline. The missing WallList simply yields no walls.
TEST(OutlineListXmlTest, OpeningWithoutSegmentHasNoEdgesAndNoListsGiveNoOutlines)
{
    OutlineList walls;
    OutlineList openings;
    EXPECT_FALSE(ReadOutlineListsXml(Parse("<QuarnDoc><HoleList><Hole id=\"4\"/></HoleList></QuarnDoc>").root(), walls,
                                     openings)
                     .refusal);
    EXPECT_TRUE(walls.empty());
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_TRUE(openings.front()->Segments().empty());
    EXPECT_EQ(openings.front()->id, 4);
}

// The host's outlines: a wall of 3000 x 2500 and two openings with the
// sequence numbers 0 and 1.
class HostComparison : public testing::Test
{
protected:
    HostComparison()
    {
        walls.push_back(Rectangle(20, 20, 3000, 2500));
        openings.push_back(Rectangle(320, 220, 200, 200));
        openings.push_back(Rectangle(1320, 220, 200, 900));
        openings.back()->sequenceNumber = 1;
    }

    // Sends the stored lists through the writer and the parser, so the comparison works on what a
    // file would hold. The fixture's own lists are the host's side.
    OutlineReadResult Compare(const OutlineList& storedWalls, const OutlineList& storedOpenings)
    {
        return CompareOutlineListsXml(Parse(Written(storedWalls, storedOpenings).toBytes()).root(), walls, openings);
    }

    OutlineList walls;
    OutlineList openings;
};

TEST_F(HostComparison, SameOutlinesAreNoChange)
{
    OutlineList storedWalls;
    storedWalls.push_back(Rectangle(20, 20, 3000, 2500));
    OutlineList storedOpenings;
    storedOpenings.push_back(Rectangle(320, 220, 200, 200));
    storedOpenings.push_back(Rectangle(1320, 220, 200, 900));
    storedOpenings.push_back(Rectangle(5, 5, 1, 1)); // no partner: changes nothing
    const OutlineReadResult result = Compare(storedWalls, storedOpenings);
    EXPECT_FALSE(result.refusal);
    EXPECT_FALSE(result.changed);
    // Comparing must not add the stored outlines to the host's lists, so the sizes stay as the
    // fixture set them, even with a third stored opening.
    EXPECT_EQ(walls.size(), 1u);
    EXPECT_EQ(openings.size(), 2u);
}

TEST_F(HostComparison, MovedWallIsAChange)
{
    OutlineList storedWalls;
    storedWalls.push_back(Rectangle(40, 20, 3000, 2500));
    EXPECT_TRUE(Compare(storedWalls, {}).changed);
}

// The second stored wall repeats the host's only wall exactly, so no coordinate differs; there is
// just no host wall left to match it. A surplus opening, by contrast, counts as no change.
TEST_F(HostComparison, StoredWallBeyondTheHostsIsAChange)
{
    OutlineList storedWalls;
    storedWalls.push_back(Rectangle(20, 20, 3000, 2500));
    storedWalls.push_back(Rectangle(20, 20, 3000, 2500));
    EXPECT_TRUE(Compare(storedWalls, {}).changed);
}

TEST_F(HostComparison, OpeningIsComparedWithItsSequenceNumber)
{
    OutlineList storedWalls;
    storedWalls.push_back(Rectangle(20, 20, 3000, 2500));
    OutlineList storedOpenings;
    storedOpenings.push_back(Rectangle(320, 220, 200, 200));
    // Stored second, this opening is held against the host's opening with sequence number 1. Its
    // height of 1000 against 900 is the only difference between the two sides.
    storedOpenings.push_back(Rectangle(1320, 220, 200, 1000));
    EXPECT_TRUE(Compare(storedWalls, storedOpenings).changed);
}

TEST_F(HostComparison, WallWithoutSegmentStillFailsTheLoad)
{
    const XmlDocument document = Parse("<QuarnDoc><WallList><Wall/></WallList></QuarnDoc>");
    // The comparison applies the same rule as loading: a stored wall without a segment is refused,
    // and the host's wall stays in its list.
    const OutlineReadResult result = CompareOutlineListsXml(document.root(), walls, openings);
    EXPECT_EQ(result.refusal.reason, LoadRefusal::Reason::ImproperOutline);
    EXPECT_EQ(walls.size(), 1u);
}

} // namespace
