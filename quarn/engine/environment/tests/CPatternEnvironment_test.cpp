/*
 * Drives SnapCursor of the pattern environment and checks which candidate wins, using a fake set
 * of tiles with fixed answers. Each test turns on chosen switches, snaps, then reads the public
 * snap state. Consecutive snaps share that state, which lets a test check previous and the effect
 * of a call that changes nothing.
 */
#include "environment/CPatternEnvironment.h"

#include "area/tests/FakeSnapSources.h"
#include "environment/CHLine.h"
#include "environment/IPatternSnapTargets.h"
#include "environment/SnapTargets.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Pattern tiles that answer each query with a fixed point, or not at all.
class FixedTiles : public IPatternSnapTargets
{
public:
    bool FindVertex(QPoint, int32_t, QPoint& vertex) const override { return Give(vertexAt, vertex); }
    bool FindGapVertex(QPoint, int32_t, QPoint& vertex) const override { return Give(gapVertexAt, vertex); }
    bool FindGapMark(QPoint, int32_t, QPoint& mark) const override { return Give(gapMarkAt, mark); }
    // Fills in the foot only; the edge's ends and the distance keep the caller's values.
    bool FindEdge(QPoint, int32_t, QPoint&, QPoint&, double&, QPoint& foot) const override
    {
        return Give(edgeFootAt, foot);
    }
    bool FindGapEdge(QPoint, int32_t, QPoint&, QPoint&, double&, QPoint& foot) const override
    {
        return Give(gapEdgeFootAt, foot);
    }

    std::optional<QPoint> vertexAt, gapVertexAt, gapMarkAt, edgeFootAt, gapEdgeFootAt;

private:
    static bool Give(const std::optional<QPoint>& answer, QPoint& out)
    {
        if (answer)
            out = *answer;
        return answer.has_value();
    }
};

SnapTargets AllOn()
{
    SnapTargets targets;
    targets.grid = targets.hlines = targets.edges = targets.edgesCentre = targets.hxPoints = true;
    targets.gapEdges = targets.gapVertices = targets.pattVpoints = targets.vertices = true;
    return targets;
}

class PatternSnap : public testing::Test
{
protected:
    // What the pattern environment asks of the document: the active
    // pattern's snaps, and for drawing the settings, view and pens.
    SnappingRoles roles;
    // These references and the environment refer to roles, so roles must be declared before them.
    FakeSnapSources& snaps = roles.snaps;
    FakeViewPens& pens = roles.pens;
    CPatternEnvironment environment{roles};
};

} // namespace

TEST_F(PatternSnap, TheRasterSnapsOnlyWithinTheToleranceSquare)
{
    SnapTargets grid;
    grid.grid = true;
    // (74, 26) is 24 away from (50, 50) on both axes, outside the square; (52, 49) is 2 and 1
    // away.
    EXPECT_FALSE(environment.SnapCursor({74, 26}, grid));
    ASSERT_TRUE(environment.SnapCursor({52, 49}, grid));
    EXPECT_EQ(environment.snap.snapped, QPoint(50, 50));
    EXPECT_TRUE(environment.snap.pointSnap);
    EXPECT_FALSE(environment.snap.onLine);
}

TEST_F(PatternSnap, WithAllSwitchesOffNothingChanges)
{
    SnapTargets grid;
    grid.grid = true;
    ASSERT_TRUE(environment.SnapCursor({52, 49}, grid));
    // The snap state is left alone here: a search that merely found nothing would have set found
    // to false and snapped to kNoPoint.
    EXPECT_FALSE(environment.SnapCursor({0, 0}, SnapTargets{}));
    EXPECT_TRUE(environment.snap.found);
    EXPECT_EQ(environment.snap.snapped, QPoint(50, 50));
}

TEST_F(PatternSnap, TileTargetsComeFirstInTheirOrder)
{
    FixedTiles tiles;
    snaps.patternTiles = &tiles;
    // The fixed tiles ignore the cursor, so rank alone decides; the edge beats the gap edge
    // although both answer.
    tiles.gapEdgeFootAt = QPoint(7, 7);
    tiles.edgeFootAt = QPoint(6, 6);
    ASSERT_TRUE(environment.SnapCursor({50, 50}, AllOn()));
    EXPECT_EQ(environment.snap.snapped, QPoint(6, 6));
    EXPECT_TRUE(environment.snap.onLine);
    EXPECT_FALSE(environment.snap.pointSnap);
    // A gap mark outranks both edges, and the snap changes from line to point.
    tiles.gapMarkAt = QPoint(3, 3);
    ASSERT_TRUE(environment.SnapCursor({50, 50}, AllOn()));
    EXPECT_EQ(environment.snap.snapped, QPoint(3, 3));
    EXPECT_TRUE(environment.snap.pointSnap);
    // A vertex wins even where the raster point is the cursor itself.
    tiles.vertexAt = QPoint(1, 1);
    ASSERT_TRUE(environment.SnapCursor({50, 50}, AllOn()));
    EXPECT_EQ(environment.snap.snapped, QPoint(1, 1));
    EXPECT_EQ(environment.snap.previous, QPoint(3, 3));
}

TEST_F(PatternSnap, WithoutAnActivePatternOnlyCrossingsLinesAndRasterAnswer)
{
    // No tiles are set here. InsertHLine also updates crossings, so the test needs no rebuild
    // call.
    environment.InsertHLine(std::make_unique<CHLine>(QPoint(0, 20), QPoint(200, 20), CHLine::kHorizontal));
    environment.InsertHLine(std::make_unique<CHLine>(QPoint(120, 0), QPoint(120, 200), CHLine::kVertical));
    EXPECT_EQ(environment.crossings, (std::vector<QPoint>{{120, 20}}));
    // Both lines are within reach too, but the crossing, 1 and 2 away, is asked first.
    ASSERT_TRUE(environment.SnapCursor({121, 22}, AllOn()));
    EXPECT_EQ(environment.snap.snapped, QPoint(120, 20));
    EXPECT_TRUE(environment.snap.pointSnap);
    // The crossing is 40 away now, so the horizontal line answers with the foot (80, 20).
    ASSERT_TRUE(environment.SnapCursor({80, 22}, AllOn()));
    EXPECT_EQ(environment.snap.snapped, QPoint(80, 20));
    EXPECT_TRUE(environment.snap.onLine);
    // The vertical line is 21 away and the horizontal one 81, both out of reach, which leaves the
    // raster.
    ASSERT_TRUE(environment.SnapCursor({99, 101}, AllOn()));
    EXPECT_EQ(environment.snap.snapped, QPoint(100, 100));
}

TEST_F(PatternSnap, ResetForgetsLinesCrossingsAndTheSnapButKeepsTheRaster)
{
    environment.raster = RasterGrid{10, 20, 5, 5};
    environment.InsertHLine(std::make_unique<CHLine>(QPoint(0, 20), QPoint(200, 20), CHLine::kHorizontal));
    environment.InsertHLine(std::make_unique<CHLine>(QPoint(120, 0), QPoint(120, 200), CHLine::kVertical));
    SnapTargets grid;
    grid.grid = true;
    // (15, 25) is itself a grid point, one step from (5, 5) on each axis, so there is a snap for
    // Reset to clear.
    ASSERT_TRUE(environment.SnapCursor({15, 25}, grid));
    environment.Reset();
    EXPECT_EQ(environment.hlines.Count(), 0);
    EXPECT_TRUE(environment.crossings.empty());
    EXPECT_FALSE(environment.snap.found);
    EXPECT_EQ(environment.snap.snapped, QPoint(-2, -2));
    EXPECT_EQ(environment.raster.stepY, 20);
}

TEST_F(PatternSnap, TheMarkerIsDrawnInTheSnapPenAndErasedAgain)
{
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage original = picture;
    SnapTargets grid;
    grid.grid = true;
    ASSERT_TRUE(environment.SnapCursor({51, 50}, grid));
    QPainter painter(&picture);
    environment.DrawSnapMarker(painter);
    // Not-xor of the snap pen on white gives the pen's colour.
    EXPECT_EQ(picture.pixelColor(50 + environment.snap.markerArm, 50), pens.Pen(IViewPens::ViewPen::Snap).color());
    // Drawing the marker again at the same place inverts it back, so the whole image must match
    // the copy taken before.
    environment.EraseSnapMarker(painter);
    painter.end();
    EXPECT_EQ(picture, original);
}
