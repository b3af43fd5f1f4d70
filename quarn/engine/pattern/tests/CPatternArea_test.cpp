/*
 * Tests for one tile of a pattern: the outline and gap contour built from its tile, moving and
 * turning them, hit and snap queries, and the turned pictures used for random rotation. An area
 * gets its shape from SetTile and its place from SetPosition, and after a turn BuildShape rebuilds
 * the point lists. Most tests use a 200 x 100 tile at (500, 500) with a gap of 5, so the outline
 * spans 500 to 700 by 500 to 600 and the contour lies 5 outside it.
 */
#include "pattern/CPatternArea.h"

#include "pattern/tests/PatternTestTiles.h"

#include "host/tests/FakeEngineRoles.h"
#include "tile/CAreaTile.h"
#include "tile/TilePicture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using pattern_test::MakeArea;
using pattern_test::MakeTile;

namespace {

class PatternArea : public testing::Test
{
protected:
    FakeEngineRoles host;
};

TEST_F(PatternArea, NewAreaStandsAtFiveHundredWithoutShape)
{
    CPatternArea area(host);
    EXPECT_EQ(area.position, QPoint(500, 500));
    EXPECT_TRUE(area.outline.empty());
    EXPECT_TRUE(area.gapContour.empty());
    EXPECT_TRUE(area.outlineRegion.IsEmpty());
    EXPECT_FALSE(area.selected);
    EXPECT_TRUE(area.rotationPictures.empty());
}

TEST_F(PatternArea, RectangleGapContourAndMarks)
{
    const auto area = MakeArea(host, 200, 100, QPoint(500, 500), 5);
    const std::vector<QPoint> outline{{500, 500}, {700, 500}, {700, 600}, {500, 600}};
    const std::vector<QPoint> contour{{495, 495}, {705, 495}, {705, 605}, {495, 605}};
    // Every corner gives two marks, one on each gap edge next to it: (500, 500) gives (495, 500)
    // and (500, 495). They follow the outline's order of corners.
    const std::vector<QPoint> marks{{495, 500}, {500, 495}, {700, 495}, {705, 500},
                                    {705, 600}, {700, 605}, {500, 605}, {495, 600}};
    EXPECT_EQ(area->outline, outline);
    EXPECT_EQ(area->gapContour, contour);
    EXPECT_EQ(area->gapMarks, marks);
    EXPECT_EQ(area->Extent(), QSize(200, 100));
}

TEST_F(PatternArea, CutCornersTakeTwoGapPointsPerCorner)
{
    auto tile = MakeTile(host, 200, 100);
    tile->cornerCode = 15;
    tile->cornerXY = 20;
    // Runs after the corner fields are set and before SetTile, so the shape that the area takes
    // over has the cuts.
    tile->BuildOutline();
    CPatternArea area(host);
    area.SetTile(*tile, 5);
    area.SetPosition(0, 0);
    // The cuts are 20 long. The cut end at (20, 0) gives two contour points, (15, 0) and (20, -5),
    // while the one at (200, 20) gives the single point (205, 20). That makes twelve points in
    // all.
    const std::vector<QPoint> contour{{15, 0},    {20, -5},   {180, -5}, {185, 0},  {205, 20}, {205, 80},
                                      {185, 100}, {180, 105}, {20, 105}, {15, 100}, {-5, 80},  {-5, 20}};
    EXPECT_EQ(area.gapContour, contour);
}

TEST_F(PatternArea, MovingMovesEveryPointAndBothRegions)
{
    const auto area = MakeArea(host, 200, 100, QPoint(500, 500));
    // The arguments are a start and an end point, and the move is their difference: (40, -10) -
    // (10, 10) = (30, -20).
    area->MoveBy(QPoint(10, 10), QPoint(40, -10));
    EXPECT_EQ(area->position, QPoint(530, 480));
    EXPECT_EQ(area->outline.front(), QPoint(530, 480));
    EXPECT_EQ(area->gapContour.front(), QPoint(525, 475));
    EXPECT_EQ(area->gapMarks.front(), QPoint(525, 480));
    EXPECT_TRUE(area->outlineRegion.Contains(QPoint(531, 481)));
    // This point lay inside the tile before the move; the region now starts at x 530.
    EXPECT_FALSE(area->outlineRegion.Contains(QPoint(505, 505)));
    EXPECT_TRUE(area->gapRegion.Contains(QPoint(526, 476)));
}

TEST_F(PatternArea, FourQuarterTurnsComeBack)
{
    const auto area = MakeArea(host, 200, 100, QPoint(500, 500));
    // The tile starts with an angle of its own, to show that the two angles are kept apart.
    area->Tile().tileRotation = 90.0f;
    area->Rotate(90.0f);
    EXPECT_EQ(area->Tile().tileRotation, 180.0f);
    // The angle that undoes the turns made so far: 360 - 90 = 270. The starting angle of 90 is not
    // part of it.
    EXPECT_EQ(area->Tile().turnBackAngle, 270.0f);
    EXPECT_EQ(area->Extent(), QSize(100, 200));
    EXPECT_EQ(area->position, QPoint(500, 500));
    for (int i = 0; i < 3; ++i)
        area->Rotate(90.0f);
    // Four turns add 360 to the starting 90, and the sum wraps back to 90 instead of growing to
    // 450.
    EXPECT_EQ(area->Tile().tileRotation, 90.0f);
    EXPECT_EQ(area->Tile().turnBackAngle, 0.0f);
    EXPECT_EQ(area->Extent(), QSize(200, 100));
}

TEST_F(PatternArea, ResetRotationTurnsBackInOneStep)
{
    const auto area = MakeArea(host, 200, 100, QPoint(500, 500));
    area->Rotate(270.0f);
    // The outline must be rebuilt after the turn and again after the reset, as the final
    // comparison is with the point list.
    area->BuildShape(5);
    EXPECT_EQ(area->Extent(), QSize(100, 200));
    area->ResetRotation();
    area->BuildShape(5);
    EXPECT_EQ(area->Tile().tileRotation, 0.0f);
    EXPECT_EQ(area->Tile().turnBackAngle, 0.0f);
    EXPECT_EQ(area->Extent(), QSize(200, 100));
    const std::vector<QPoint> outline{{500, 500}, {700, 500}, {700, 600}, {500, 600}};
    // The whole list is compared, so the starting corner and the direction must come back too, not
    // just the size.
    EXPECT_EQ(area->outline, outline);
}

TEST_F(PatternArea, WorkspaceTestTakesAnyOverlap)
{
    EXPECT_TRUE(MakeArea(host, 200, 100, QPoint(500, 500))->IsInWorkspace());
    // This tile reaches from -150 to 50 and from -50 to 50, so only a part of it lies in the
    // workspace.
    EXPECT_TRUE(MakeArea(host, 200, 100, QPoint(-150, -50))->IsInWorkspace());
    // The right edge is at -200 + 200 = 0: touching the border is not an overlap.
    EXPECT_FALSE(MakeArea(host, 200, 100, QPoint(-200, 10))->IsInWorkspace());
    EXPECT_FALSE(MakeArea(host, 200, 100, QPoint(3000, 10))->IsInWorkspace());
}

// ---- Hits and snapping ----

struct HitCase
{
    std::string name;
    QPoint point;
    bool hit;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class PatternAreaHit : public PatternArea, public testing::WithParamInterface<HitCase> {};

TEST_P(PatternAreaHit, GapBelongsToTheTile)
{
    const auto area = MakeArea(host, 200, 100, QPoint(500, 500), 5);
    EXPECT_EQ(area->IsHitAt(GetParam().point.x(), GetParam().point.y()), GetParam().hit);
}

// The contour spans 495 to 705 by 495 to 605. Points exactly on it count as hits, on the right
// edge and on the closing edge alike, while one unit further out, at x 494 or y 606, misses.
const HitCase kHitCases[] = {
    {"Inside", {600, 550}, true},
    {"InTheGap", {497, 550}, true},
    {"OnTheGapContourRightEdge", {705, 550}, true},
    {"OnTheClosingEdge", {495, 550}, true},
    {"OutsideTheGap", {494, 550}, false},
    {"BelowTheGap", {600, 606}, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, PatternAreaHit, testing::ValuesIn(kHitCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PatternArea, VerticesAndMarksAreFoundInASquare)
{
    const auto area = MakeArea(host, 200, 100, QPoint(500, 500), 5);
    QPoint found(-1, -1);
    // Both coordinates differ by 4, which is under the range of 5. The straight distance is about
    // 5.7, so a circular test would miss.
    EXPECT_TRUE(area->FindVertex(QPoint(704, 504), 5, found));
    EXPECT_EQ(found, QPoint(700, 500));
    found = QPoint(-1, -1);
    // A difference equal to the range is already too far, and a miss leaves the output point
    // untouched.
    EXPECT_FALSE(area->FindVertex(QPoint(705, 500), 5, found));
    EXPECT_EQ(found, QPoint(-1, -1));
    EXPECT_TRUE(area->FindGapVertex(QPoint(708, 608), 4, found));
    EXPECT_EQ(found, QPoint(705, 605));
    EXPECT_TRUE(area->FindGapMark(QPoint(702, 606), 3, found));
    EXPECT_EQ(found, QPoint(700, 605));
}

TEST_F(PatternArea, EdgesAreTriedInOrderWithTheClosingEdgeLast)
{
    const auto area = MakeArea(host, 200, 100, QPoint(500, 500), 5);
    QPoint start, end, foot;
    double distance = -1.0;
    // The point is 3 from the left side, which is the closing edge from the last outline point
    // back to the first; hence the start (500, 600) and end (500, 500).
    ASSERT_TRUE(area->FindEdge(QPoint(503, 550), 5, start, end, distance, foot));
    EXPECT_EQ(start, QPoint(500, 600));
    EXPECT_EQ(end, QPoint(500, 500));
    EXPECT_EQ(distance, 3.0);
    EXPECT_EQ(foot, QPoint(500, 550));
    ASSERT_TRUE(area->FindGapEdge(QPoint(600, 493), 5, start, end, distance, foot));
    EXPECT_EQ(start, QPoint(495, 495));
    EXPECT_EQ(end, QPoint(705, 495));
    QPoint direction(9, 9);
    EXPECT_FALSE(area->FindEdgeDirection(600, 550, direction, foot));
    // Unlike a missed vertex search, a miss here overwrites the output, with a zero direction.
    EXPECT_EQ(direction, QPoint(0, 0));
    EXPECT_TRUE(area->FindEdgeDirection(600, 597, direction, foot));
    // End less start of the bottom edge, (500, 600) - (700, 600), so the sign follows the
    // outline's direction.
    EXPECT_EQ(direction, QPoint(-200, 0));
}

// ---- Random rotation pictures ----

struct RotationCase
{
    std::string name;
    int32_t symmetry;
    bool enable;
    size_t pictures;
    bool active;
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class PatternAreaRotations : public PatternArea, public testing::WithParamInterface<RotationCase> {};

TEST_P(PatternAreaRotations, CountFollowsTheSymmetry)
{
    const RotationCase& c = GetParam();
    const auto area = MakeArea(host, 200, 100, QPoint(500, 500));
    // Two null pictures are put in beforehand, so the count and the null check below show that old
    // entries are replaced and not kept or added to.
    area->rotationPictures.resize(2);
    area->Tile().symmetry = c.symmetry;
    area->PrepareRotations(30.0f, c.enable);
    EXPECT_EQ(area->rotationPictures.size(), c.pictures);
    EXPECT_EQ(area->rotationActive, c.active);
    for (const QImage& picture : area->rotationPictures)
        EXPECT_FALSE(picture.isNull());
    area->FreeRotations();
    EXPECT_TRUE(area->rotationPictures.empty());
}

// Symmetry 0, 1 and 2 give 0, 1 and 3 extra pictures. Disabling drops the pictures but leaves
// rotationActive true; the case with symmetry 0 is the one that expects it false.
const RotationCase kRotationCases[] = {
    {"Disabled", 2, false, 0, true},
    {"NoSymmetryClearsTheMark", 0, true, 0, false},
    {"HalfTurnSymmetryOnePicture", 1, true, 1, true},
    {"QuarterTurnSymmetryThreePictures", 2, true, 3, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, PatternAreaRotations, testing::ValuesIn(kRotationCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PatternArea, QuarterTurnPicturesFollowTheLayingAngle)
{
    const auto area = MakeArea(host, 200, 100, QPoint(500, 500));
    area->Tile().symmetry = 2;
    area->PrepareRotations(30.0f, true);
    ASSERT_EQ(area->rotationPictures.size(), 3u);
    // The laying angle of 30 plus 90, 180 and 270 degrees. The unturned 30 is not among the
    // pictures.
    const float turns[] = {120.0f, 210.0f, 300.0f};
    for (size_t i = 0; i < 3; ++i) {
        QImage expected;
        // RotateImage takes radians. Images are compared pixel by pixel, so the angle has to be
        // worked out in float closely enough to give the same picture.
        ASSERT_TRUE(RotateImage(area->Tile().ScaledPicture(), expected, turns[i] / 180.0f * 3.1415926535f));
        EXPECT_EQ(area->rotationPictures[i], expected) << turns[i];
    }
}

} // namespace
