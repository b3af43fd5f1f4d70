/*
 * Checks the geometry of wall sides and rooms on plain values, without a host. Each test fills a
 * side record through one of the outline functions and compares its points with numbers worked out
 * by hand. Wall outlines are measured along the side from its start, room outlines and their holes
 * from the room's first wall corner.
 */
#include "HostGeometry.h"
#include "RoomOutline.h"
#include "WallSideOutline.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Points = std::vector<std::pair<float, float>>;

// Turns the points into pairs, which GoogleTest can print, for the message when the counts differ.
Points PairsOf(const std::vector<HostPoint>& points)
{
    Points pairs;
    for (const HostPoint& p : points)
        pairs.emplace_back(p.x, p.y);
    return pairs;
}

void ExpectPoints(const std::vector<HostPoint>& actual, const Points& expected)
{
    // Fatal, as the loop would otherwise index past the end of a shorter result. It ends this
    // helper only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << testing::PrintToString(PairsOf(actual));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].first, 1e-5f) << i;
        EXPECT_NEAR(actual[i].y, expected[i].second, 1e-5f) << i;
    }
}

struct WallOutlineCase
{
    std::string name;
    float length;
    // Absent and empty are different: without a value the side gets the plain height of 2.5, while
    // an empty list gives no upper points at all, only the base line.
    std::optional<std::vector<HeightPoint>> heightPoints;
    // Height points hold a fraction of the length and a height, and follow the base line from the
    // far end back. For the gable, 0.5 of the length 5 puts the ridge at (2.5, 3).
    Points outline;
};

std::ostream& operator<<(std::ostream& out, const WallOutlineCase& c) { return out << c.name; }

class WallOutlines : public testing::TestWithParam<WallOutlineCase>
{
};

TEST_P(WallOutlines, CounterClockwiseFromTheStart)
{
    const WallOutlineCase& c = GetParam();
    CDomalSideRecord record(actWall, 1017, 3);
    AddWallSideOutline(record, c.length, 2.5f, c.heightPoints ? &*c.heightPoints : nullptr);
    ExpectPoints(record.outline, c.outline);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, WallOutlines,
    testing::Values(WallOutlineCase{"PlainSide", 4.0f, std::nullopt, {{0, 0}, {4, 0}, {4, 2.5f}, {0, 2.5f}}},
                    WallOutlineCase{"TwoHeightPoints",
                                    4.0f,
                                    std::vector<HeightPoint>{{0, 2.5f}, {1, 3.0f}},
                                    {{0, 0}, {4, 0}, {4, 3.0f}, {0, 2.5f}}},
                    WallOutlineCase{"GableUnfolds",
                                    5.0f,
                                    std::vector<HeightPoint>{{0, 2.4f}, {0.5f, 3.0f}, {1, 2.4f}},
                                    {{0, 0}, {5, 0}, {5, 2.4f}, {2.5f, 3.0f}, {0, 2.4f}}},
                    WallOutlineCase{"NoHeightPointItems", 4.0f, std::vector<HeightPoint>{}, {{0, 0}, {4, 0}}}),
    [](const testing::TestParamInfo<WallOutlineCase>& info) { return info.param.name; });

TEST(WallOutlines, OpeningPolygonsFaceTheSide)
{
    CDomalSideRecord record(actWall, 1017, 3);
    // With true the polygon is mirrored about the position: 1.5 + 0.45 = 1.95. With false it is
    // only shifted: 1.5 - 0.45 = 1.05. The last argument raises it, from 2.0 to 2.1 in the second
    // call.
    AppendOpeningOutline(record, 1.5f, {{-0.45f, 2.0f}}, true, 0.0f);
    AppendOpeningOutline(record, 1.5f, {{-0.45f, 2.0f}}, true, 0.1f);
    AppendOpeningOutline(record, 1.5f, {{-0.45f, 2.0f}}, false, 0.0f);
    ASSERT_EQ(record.holes.size(), 3u);
    ExpectPoints(record.holes[0].points, {{1.95f, 2.0f}});
    ExpectPoints(record.holes[1].points, {{1.95f, 2.1f}});
    ExpectPoints(record.holes[2].points, {{1.05f, 2.0f}});
    // The bounds are the outline's only.
    EXPECT_EQ(record.Width(), 0.0f);
}

// A room of the sides from (1,1), (5,1), (5,4), (1,4) with a support at (2, 2)
// to the ceiling, a chimney at (4, 3) that does not reach it and a beam over
// the slab.
RoomContourSource Room()
{
    RoomContourSource room;
    room.wallStarts = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    // Only 21 may turn up as a hole. 22 stands inside the room and is kept out by its last flag
    // alone, 23 by its place outside the walls.
    room.supports = {RoomPillar{21, {2, 2}, 0.6f, 0.2f, hostgeometry::kHalfPi, true, true},
                     RoomPillar{22, {3, 3}, 0.6f, 0.2f, 0.0f, true, false}, // type 0
                     RoomPillar{23, {9, 9}, 0.6f, 0.2f, 0.0f, true, true}}; // elsewhere
    // The angle comes in degrees here and is converted, so the chimney ends up turned by the same
    // quarter as support 21.
    room.chimneys = {RoomPillar{31, {4, 3}, 0.6f, 0.2f, ChimneyAngleRadians(90), false, true}};
    room.beams = {RoomBeam{41, {HostPoint{2, 3}, HostPoint{4, 3}, HostPoint{4, 3.2f}, HostPoint{2, 3.2f}}, true}};
    return room;
}

struct RoomCase
{
    std::string name;
    bool floor;
    bool beamUpstand;
    std::vector<int32_t> holeIds;
};

std::ostream& operator<<(std::ostream& out, const RoomCase& c) { return out << c.name; }

class RoomOutlines : public testing::TestWithParam<RoomCase>
{
};

TEST_P(RoomOutlines, HolesOfTheFaceRelativeToTheCorner)
{
    const RoomCase& c = GetParam();
    RoomContourSource room = Room();
    // The one thing that moves beam 41 between the faces: upstand cuts the floor, downstand the
    // ceiling.
    room.beams[0].upstand = c.beamUpstand;
    CDomalSideRecord record(c.floor ? actFloor : actCeiling, 12, c.floor ? 1 : 0);

    AppendRoomContour(record, room, c.floor);

    ExpectPoints(record.outline, {{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    EXPECT_EQ(record.minX, 0.0f);
    EXPECT_EQ(record.maxY, 3.0f);
    std::vector<int32_t> ids;
    for (const CSideOutline& hole : record.holes)
        ids.push_back(hole.elementId);
    EXPECT_EQ(ids, c.holeIds);
    ASSERT_FALSE(record.holes.empty());
    EXPECT_EQ(record.holes[0].constructionType, actSupport);
    // The centre (2,2) less the corner (1,1) is (1,1). The quarter turn swaps the extents, so half
    // the thickness, 0.1, lies along x and half the width, 0.3, along y. The unturned corner
    // (-0.3,-0.1) becomes (0.1,-0.3), which gives the first point (1.1,0.7).
    ExpectPoints(record.holes[0].points, {{1.1f, 0.7f}, {1.1f, 1.3f}, {0.9f, 1.3f}, {0.9f, 0.7f}});
    // Only the floor cases have the chimney in second place; its centre is (4,3) less (1,1), or
    // (3,2).
    if (c.holeIds.size() > 1 && c.holeIds[1] == 31)
        ExpectPoints(record.holes[1].points, {{3.1f, 1.7f}, {3.1f, 2.3f}, {2.9f, 2.3f}, {2.9f, 1.7f}});
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomOutlines,
                         testing::Values(RoomCase{"FloorWithUpstandBeam", true, true, {21, 31, 41}},
                                         RoomCase{"CeilingWithUpstandBeam", false, true, {21}},
                                         RoomCase{"FloorWithDownstandBeam", true, false, {21, 31}},
                                         RoomCase{"CeilingWithDownstandBeam", false, false, {21, 41}}),
                         [](const testing::TestParamInfo<RoomCase>& info) { return info.param.name; });

TEST(RoomOutlines, OpeningCountsByAVertexInside)
{
    RoomContourSource room;
    room.wallStarts = {{2, 3}, {6, 3}, {6, 7}, {2, 7}};
    // The first has its vertex (5,6) inside the room and counts. The second lies wholly outside.
    // The third surrounds the room but has no vertex in it, so it doesn't count.
    room.ceilingOpenings = {{{5, 6}, {8, 6}, {8, 8}, {5, 8}}, {{7, 1}, {9, 1}, {9, 2}}, {{0, 0}, {9, 0}, {9, 9}, {0, 9}}};
    CDomalSideRecord record(actCeiling, 12, 0);

    AppendRoomContour(record, room, false);

    ExpectPoints(record.outline, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    ASSERT_EQ(record.holes.size(), 1u);
    EXPECT_EQ(record.holes[0].elementId, 0);
    // The opening is shifted by the corner (2,3) but not cut to the room: it reaches x = 6, while
    // the outline ends at 4.
    ExpectPoints(record.holes[0].points, {{3, 3}, {6, 3}, {6, 5}, {3, 5}});
    // A polygon without points contains nothing.
    EXPECT_FALSE(IsPointInPolygon({}, 0, 0));
}

} // namespace
