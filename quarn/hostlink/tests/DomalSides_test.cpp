/*
 * Checks the geometry of element sides without a host: how sides are joined, measured and turned
 * into records with an outline, holes and helper lines. A small box-shaped element supplies the
 * sides, and each test places them by coordinates in metres. Links between sides and rectangles on
 * them have to be set before BuildSideRecord, which reads them. Helper lines come back in whole
 * millimetres, so a corner at 4 m appears as 4000.
 */
#include "CDomalElement.h"
#include "HostGeometry.h"
#include "SideJoining.h"

#include "environment/CHLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// An element whose faces are boxes from their bottom to their top, as the
// faces of beams, supports and chimneys are.
class BoxElement : public CDomalElement
{
public:
    explicit BoxElement(int32_t type = actSupport, int32_t id = 31) : CDomalElement(type, id) {}
    CDomalWallSide& AddSide(HostPoint start, HostPoint end, float bottom = 0.0f, float top = 2.5f)
    {
        // The index is the count before the insertion plus one, so sides are numbered from 1 in
        // the order they are added. Each side is allocated on its own, so a reference returned
        // earlier stays valid when further sides are added.
        sides.push_back(std::make_unique<CDomalWallSide>(start, end, bottom, top, bottom, int32_t(sides.size() + 1),
                                                         this));
        return *sides.back();
    }
    std::unique_ptr<CDomalSideRecord> CreateSideRecord(int32_t sideIndex) const override
    {
        // This colour and the one for the cover differ so that a test can tell from a record which
        // of the two was used.
        return BoxSideRecord(sideIndex, 0x336699);
    }
    uint32_t CoverTextureColor() const override { return 0x808080; }
};

std::vector<int32_t> HelperXs(const CDomalSideRecord& record)
{
    // Returns the x of each helper line in the record's order and checks on the way that it is a
    // vertical line given by a single point, with a equal to b.
    std::vector<int32_t> xs;
    for (const auto& line : record.helperLines) {
        EXPECT_TRUE(line->isDomal);
        EXPECT_EQ(line->type, CHLine::kVertical);
        EXPECT_EQ(line->a, line->b);
        xs.push_back(line->a.x());
    }
    return xs;
}

TEST(DomalSideRecord, IdTextAndFlagsFollowTypeAndSide)
{
    // Index 5 on a beam is a cover face, while index 0 on a ceiling is a room face. The id text
    // joins element id and side index with an underscore.
    const CDomalSideRecord cover(actUnterzug, 77, 5);
    EXPECT_EQ(cover.idText, QStringLiteral("77_5"));
    EXPECT_TRUE(cover.isCoverFace);
    EXPECT_FALSE(cover.isRoomFace);
    const CDomalSideRecord ceiling(actCeiling, 12, 0);
    EXPECT_EQ(ceiling.idText, QStringLiteral("12_0"));
    EXPECT_TRUE(ceiling.isRoomFace);
    EXPECT_FALSE(ceiling.isCoverFace);
    EXPECT_EQ(ceiling.Width(), 0.0f);
}

struct JointCase
{
    std::string name;
    // A neighbour left empty is not linked at all, which is a different case from a neighbour of
    // zero length.
    std::optional<std::pair<HostPoint, HostPoint>> previous;
    std::optional<std::pair<HostPoint, HostPoint>> next;
    int32_t thickness;
    std::vector<int32_t> lines;
};

std::ostream& operator<<(std::ostream& out, const JointCase& c) { return out << c.name; }

class SideJoints : public testing::TestWithParam<JointCase>
{
};

// The side (0,0)->(4,0) with its neighbours: where its joint lines stand.
TEST_P(SideJoints, HelperLinesAtTheCorners)
{
    const JointCase& c = GetParam();
    BoxElement element;
    CDomalWallSide& side = element.AddSide({0, 0}, {4, 0});
    if (c.previous)
        side.previous = &element.AddSide(c.previous->first, c.previous->second);
    if (c.next)
        side.next = &element.AddSide(c.next->first, c.next->second);

    const auto record = side.BuildSideRecord(c.thickness);

    ASSERT_NE(record, nullptr);
    // A missing or zero-length neighbour gives no direction to measure an angle from; the angles
    // must still be numbers, not NaN.
    EXPECT_FALSE(std::isnan(side.AngleAtStart()));
    EXPECT_FALSE(std::isnan(side.AngleAtEnd()));
    EXPECT_EQ(HelperXs(*record), c.lines);
}

// The joint line stands one thickness away from the corner, and the neighbour's side of the x axis
// decides which way. A neighbour at negative y moves it into the side: 0 + 8 = 8 at the start,
// 4000 - 5 = 3995 at the end. One at positive y moves it out beyond the side: -8 and 4005.
INSTANTIATE_TEST_SUITE_P(
    Sides, SideJoints,
    testing::Values(
        JointCase{"NoNeighbours", std::nullopt, std::nullopt, 8, {}},
        JointCase{"FromBelowTurningLeft", std::pair{HostPoint{0, -3}, HostPoint{0, 0}}, std::nullopt, 8, {8}},
        JointCase{"FromAboveTurningRight", std::pair{HostPoint{0, 3}, HostPoint{0, 0}}, std::nullopt, 8, {-8}},
        JointCase{"EndTurningUp", std::nullopt, std::pair{HostPoint{4, 0}, HostPoint{4, 3}}, 5, {4005}},
        JointCase{"EndTurningDown", std::nullopt, std::pair{HostPoint{4, 0}, HostPoint{4, -3}}, 5, {3995}},
        JointCase{"ZeroLengthNeighbour", std::pair{HostPoint{0, 0}, HostPoint{0, 0}},
                  std::pair{HostPoint{4, 0}, HostPoint{4, 0}}, 8, {}}),
    [](const testing::TestParamInfo<JointCase>& info) { return info.param.name; });

TEST(DomalSides, RecordCarriesTheBoxAndTheOpenings)
{
    BoxElement element;
    CDomalWallSide& side = element.AddSide({0, 0}, {0.4f, 0}, 0.0f, 2.5f);
    BoxElement other(actChimney, 9);
    // This side lies 5 mm off the first one, near enough to count as lying along it, yet far
    // enough for a distance to differ from a projection: the hole starts at about 0.10012 instead
    // of 0.1.
    const CDomalWallSide& against = other.AddSide({0.1f, 0.005f}, {0.3f, 0.005f}, 0.2f, 1.0f);
    ASSERT_TRUE(against.LiesAlong(side));
    AddSideRectangle(against, side);

    const auto record = side.BuildSideRecord(5);

    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->idText, QStringLiteral("31_1"));
    EXPECT_EQ(record->textureColor, 0x336699u);
    ASSERT_EQ(record->outline.size(), 4u);
    EXPECT_FLOAT_EQ(record->outline[2].x, 0.4f);
    EXPECT_FLOAT_EQ(record->outline[2].y, 2.5f);
    ASSERT_EQ(record->holes.size(), 1u);
    const CSideOutline& hole = record->holes[0];
    // The hole carries the id and type of the element that covers the side, not those of the
    // element the side belongs to.
    EXPECT_EQ(hole.elementId, 9);
    EXPECT_EQ(hole.constructionType, actChimney);
    ASSERT_EQ(hole.points.size(), 4u);
    // Distances of its ends from the side's start, not their projections.
    EXPECT_FLOAT_EQ(hole.points[0].x, std::hypot(0.1f, 0.005f));
    EXPECT_FLOAT_EQ(hole.points[1].x, std::hypot(0.3f, 0.005f));
    EXPECT_EQ(hole.points[0].y, 0.2f);
    EXPECT_EQ(hole.points[2].y, 1.0f);
}

struct JoinCase
{
    std::string name;
    HostPoint bStart;
    HostPoint bEnd;
    bool previous;
    bool next;
};

std::ostream& operator<<(std::ostream& out, const JoinCase& c) { return out << c.name; }

class JoinSides : public testing::TestWithParam<JoinCase>
{
};

TEST_P(JoinSides, LinksOnlyTheFirstSide)
{
    const JoinCase& c = GetParam();
    BoxElement element;
    CDomalWallSide& a = element.AddSide({0, 0}, {4, 0});
    CDomalWallSide& b = element.AddSide(c.bStart, c.bEnd);
    // The call sets links on its first argument alone; to link both sides it has to be made a
    // second time with the arguments swapped.
    JoinAdjacentSides(a, b);
    EXPECT_EQ(a.previous == &b, c.previous);
    EXPECT_EQ(a.next == &b, c.next);
    EXPECT_EQ(b.previous, nullptr);
    EXPECT_EQ(b.next, nullptr);
}

// In the first case the points are 9 mm apart on both axes, about 12.7 mm in a straight line, and
// still meet; at 11 mm on both they do not. In the last case b touches both ends of a, and the
// link to the previous side wins.
INSTANTIATE_TEST_SUITE_P(
    Sides, JoinSides,
    testing::Values(JoinCase{"EndMeetsStartWithin9mm", {-3, -3}, {0.009f, 0.009f}, true, false},
                    JoinCase{"ApartBy11mm", {-3, -3}, {0.011f, 0.011f}, false, false},
                    JoinCase{"StartMeetsEnd", {4, 0}, {4, 3}, false, true},
                    JoinCase{"BothMeetOnlyPrevious", {4, 0}, {0, 0}, true, false}),
    [](const testing::TestParamInfo<JoinCase>& info) { return info.param.name; });

TEST(DomalSides, LiesAlongWithin10mmAlike)
{
    BoxElement element;
    const CDomalWallSide& wall = element.AddSide({0, 0}, {4, 0});
    EXPECT_TRUE(element.AddSide({1, 0.005f}, {2, 0.005f}).LiesAlong(wall));
    // Both ends have to be near the wall: the start is 5 mm away, but the end at 16 mm is too far.
    EXPECT_FALSE(element.AddSide({1, 0.005f}, {2, 0.016f}).LiesAlong(wall));
}

TEST(DomalSides, CoverFaceAnswersAsAHorizontalSide)
{
    BoxElement beam(actUnterzug, 77);
    const CDomalHorzSide cover({0, 0}, {4, 0}, {4, 0.3f}, {0, 0.3f}, true, &beam);
    EXPECT_EQ(cover.GetSideIndex(), 5);
    EXPECT_EQ(cover.GetLength(), 0.0f);
    EXPECT_EQ(cover.GetHeight(), 0.0f);
    // The largest float keeps a cover from winning a search for the smallest distance. The centre
    // checked below is the mean of the four corners: (0 + 4 + 4 + 0) / 4 = 2 and (0.3 + 0.3) / 4 =
    // 0.15.
    EXPECT_EQ(cover.DistanceToPoint(1, 1), std::numeric_limits<float>::max());
    EXPECT_FALSE(cover.IsVertical());
    EXPECT_NEAR(cover.centre.x, 2.0f, 1e-4f);
    EXPECT_NEAR(cover.centre.y, 0.15f, 1e-4f);
}

TEST(DomalSides, CoverRecordUnfoldsAboveItsLinkedSide)
{
    BoxElement beam(actUnterzug, 77);
    CDomalWallSide& side = beam.AddSide({0, 0}, {4, 0}, 2.2f, 2.5f);
    CDomalHorzSide cover({0, 0}, {4, 0}, {4, 0.3f}, {0, 0.3f}, true, &beam);
    EXPECT_EQ(cover.BuildSideRecord(5), nullptr); // not linked yet
    cover.linkedSide = &side;

    const auto record = cover.BuildSideRecord(5);

    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->idText, QStringLiteral("77_5"));
    EXPECT_EQ(record->textureColor, 0x808080u);
    ASSERT_EQ(record->outline.size(), 4u);
    EXPECT_NEAR(record->outline[2].x, 4.0f, 1e-5f);
    // The linked side is 2.5 - 2.2 = 0.3 high and the cover 0.3 deep, so the cover unfolds from y
    // = 0.3 to y = 0.6. Its first edge therefore lies at 300 mm, and the helper line at 300 - 5 =
    // 295.
    EXPECT_NEAR(record->outline[2].y, 0.6f, 1e-5f);
    EXPECT_NEAR(record->outline[3].x, 0.0f, 1e-5f);
    EXPECT_NEAR(record->outline[3].y, 0.6f, 1e-5f);
    EXPECT_EQ(cover.unfoldedCorners[2].y, record->outline[2].y);
    ASSERT_EQ(record->helperLines.size(), 4u);
    // The first edge runs along +x: its line lies 5 mm below it.
    EXPECT_EQ(record->helperLines[0]->a, QPoint(0, 295));
    EXPECT_EQ(record->helperLines[0]->b, QPoint(4000, 295));
    EXPECT_EQ(record->helperLines[0]->type, CHLine::kThroughTwoPoints);

    // The linked side has index 1: the record is numbered 5 while the cover is an upstand and 9
    // when it is not.
    cover.upstand = false;
    EXPECT_EQ(cover.BuildSideRecord(5)->sideIndex, 9);
}

TEST(DomalElement, SidesByIndexAndNearest)
{
    BoxElement element;
    EXPECT_EQ(element.GetSide(1), nullptr);
    float distance = 0;
    // With no sides the result is null and the distance is still written, replacing the 0 set
    // above.
    EXPECT_EQ(element.FindNearestSide({1, 1}, distance), nullptr);
    EXPECT_EQ(distance, std::numeric_limits<float>::max());

    element.AddSide({0, 0}, {4, 0});
    element.AddSide({0, 2}, {4, 2});
    EXPECT_EQ(element.GetSide(0), nullptr);
    EXPECT_EQ(element.GetSide(3), nullptr);
    EXPECT_EQ(element.CreateSideRecord(3), nullptr);
    // The point is 1 m from both sides; on a tie the side added first is kept.
    EXPECT_EQ(element.FindNearestSide({1, 1}, distance), element.GetSide(1));
    EXPECT_EQ(distance, 1.0f);
}

} // namespace
