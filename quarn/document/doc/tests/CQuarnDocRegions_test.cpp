/*
 * Checks the regions a document derives from its wall and opening outlines: the united walls, the
 * united openings, the wall surface left between them, and the openings as drawn on a device.
 * Tests change the project's outline lists directly and then call the build methods, because a
 * region stays as it was until it is rebuilt. The surface is computed from the stored wall and
 * opening regions, so those must be built first. An empty list leaves a null region, which is why
 * pointers are fetched again after each build.
 */
#include "doc/CQuarnDoc.h"
#include "doc/DocumentParts.h"
#include "doc/tests/DocumentTestSupport.h"

#include "contour/CArcSegment.h"
#include "contour/CAreaContour.h"
#include "contour/CBezierSegment.h"
#include "region/CRegion.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The rectangle (100, 200)-(300, 300) whose top edge is an arc bulging up to
// y = 100 instead of the straight chord at y = 200.
std::unique_ptr<CAreaContour> ArchedOutline()
{
    auto outline = std::make_unique<CAreaContour>();
    // Each segment starts where the one before it ended, and the last returns to (100, 300), which
    // closes the outline. The arc is centred on (200, 200) with radius 100, so its top is at y =
    // 100.
    outline->AppendSegment(std::make_unique<CBezierSegment>(CBezierSegment::Straight({100, 300}, {100, 200})));
    outline->AppendSegment(std::make_unique<CArcSegment>(200, 200, 100, 100, 100, 200, 300, 200, false));
    outline->AppendSegment(std::make_unique<CBezierSegment>(CBezierSegment::Straight({300, 200}, {300, 300})));
    outline->AppendSegment(std::make_unique<CBezierSegment>(CBezierSegment::Straight({300, 300}, {100, 300})));
    outline->UpdateBounds();
    return outline;
}

class DocumentRegions : public testing::Test
{
protected:
    CQuarnDoc& Doc() { return *fixture.document; }
    // Hands the outline over to the project's list and builds nothing; the caller runs the build
    // methods afterwards.
    void AddWall(std::unique_ptr<CAreaContour> wall) { DocumentParts::Project(Doc()).walls.push_back(std::move(wall)); }
    void AddOpening(std::unique_ptr<CAreaContour> opening) { DocumentParts::Project(Doc()).openings.push_back(std::move(opening)); }

    DocumentFixture fixture;
};

// ---- The model regions: walls, openings, wall surface ----

struct OutlineCase
{
    std::string name;
    std::vector<QRect> walls;
    std::vector<QRect> openings;
    // Must stay empty in a case without walls, since these points are looked up without a null
    // check.
    std::vector<QPoint> onSurface;
    std::vector<QPoint> offSurface;
};

void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class OutlineRegions : public DocumentRegions, public testing::WithParamInterface<OutlineCase> {};

TEST_P(OutlineRegions, SurfaceIsTheWallsLessTheOpenings)
{
    const OutlineCase& c = GetParam();
    for (const QRect& r : c.walls)
        AddWall(CAreaContour::FromRectArea(r));
    for (const QRect& r : c.openings)
        AddOpening(CAreaContour::FromRectArea(r));
    Doc().BuildOutlineRegions();

    EXPECT_EQ(Doc().WallOutlineRegion() == nullptr, c.walls.empty());
    EXPECT_EQ(Doc().OpeningRegionModel() == nullptr, c.openings.empty());
    // Stops the test on a mismatch, because the checks below dereference the surface.
    ASSERT_EQ(Doc().WallSurfaceRegion() == nullptr, c.walls.empty());
    if (c.openings.empty() && !c.walls.empty()) {
        EXPECT_EQ(*Doc().WallSurfaceRegion(), *Doc().WallOutlineRegion());
    }
    for (const QPoint p : c.onSurface)
        EXPECT_TRUE(Doc().WallSurfaceRegion()->Contains(p)) << p.x() << "," << p.y();
    // A missing surface counts as containing no point, which lets the case without walls list
    // points here.
    for (const QPoint p : c.offSurface)
        EXPECT_TRUE(!Doc().WallSurfaceRegion() || !Doc().WallSurfaceRegion()->Contains(p)) << p.x() << "," << p.y();
}

// The points sit on the borders because right and bottom edges are exclusive. A wall of QRect(0,
// 0, 500, 400) holds (499, 399) but not x = 500 or y = 400. The opening covers 100 to 199, so 99
// and 200 remain surface. In the overlap case (250, 250) lies in both walls and must stay, while
// (450, 10) is inside their common bounding box but in neither wall.
const OutlineCase kOutlineCases[] = {
    {"NoWallsNoSurface", {}, {QRect(50, 50, 100, 100)}, {}, {{60, 60}}},
    {"NoOpeningsSurfaceIsTheWall", {QRect(0, 0, 500, 400)}, {}, {{0, 0}, {499, 399}}, {{500, 10}, {10, 400}}},
    {"OverlappingWallsUnite",
     {QRect(0, 0, 300, 300), QRect(200, 200, 300, 300)},
     {},
     {{10, 10}, {250, 250}, {450, 450}},
     {{450, 10}, {10, 450}}},
    {"OpeningIsCutOut", {QRect(0, 0, 500, 400)}, {QRect(100, 100, 100, 100)}, {{99, 150}, {200, 150}}, {{100, 100}, {199, 199}}},
    {"OpeningOffTheWallsCutsNothing", {QRect(0, 0, 500, 400)}, {QRect(600, 0, 100, 100)}, {{10, 10}, {499, 99}}, {{650, 50}}},
};

INSTANTIATE_TEST_SUITE_P(DocumentRegions, OutlineRegions, testing::ValuesIn(kOutlineCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(DocumentRegions, EmptiedListDeletesItsRegion)
{
    AddWall(RectOutline(0, 0, 500, 400));
    AddOpening(RectOutline(100, 100, 200, 200));
    Doc().BuildOutlineRegions();
    ASSERT_NE(Doc().OpeningRegionModel(), nullptr);

    // Clearing the list is not enough: the opening region has to be rebuilt before the surface,
    // which would otherwise still be cut by the old one.
    DocumentParts::Project(Doc()).openings.clear();
    Doc().BuildOpeningRegion();
    Doc().BuildWallSurfaceRegion();
    EXPECT_EQ(Doc().OpeningRegionModel(), nullptr);
    ASSERT_NE(Doc().WallSurfaceRegion(), nullptr);
    EXPECT_EQ(*Doc().WallSurfaceRegion(), *Doc().WallOutlineRegion());

    DocumentParts::Project(Doc()).walls.clear();
    Doc().BuildOutlineRegions();
    EXPECT_EQ(Doc().WallOutlineRegion(), nullptr);
    EXPECT_EQ(Doc().WallSurfaceRegion(), nullptr);
}

// The new opening is in the list, but the surface is cut by the stored opening region, which is
// still null at the first rebuild. Only after BuildOpeningRegion does (150, 150) drop out.
TEST_F(DocumentRegions, SurfaceKeepsAnOpeningWhoseRegionWasNotRebuilt)
{
    AddWall(RectOutline(0, 0, 500, 400));
    Doc().BuildOutlineRegions();
    AddOpening(RectOutline(100, 100, 200, 200));

    Doc().BuildWallSurfaceRegion();
    EXPECT_TRUE(Doc().WallSurfaceRegion()->Contains({150, 150}));

    Doc().BuildOpeningRegion();
    Doc().BuildWallSurfaceRegion();
    EXPECT_FALSE(Doc().WallSurfaceRegion()->Contains({150, 150}));
}

TEST_F(DocumentRegions, OutlineRegionIsBuiltWhenNotValidAndReusedWhenValid)
{
    AddWall(ArchedOutline());
    ASSERT_FALSE(Doc().Project().walls.front()->IsRegionValid());
    Doc().BuildWallRegion();
    EXPECT_TRUE(Doc().Project().walls.front()->IsRegionValid());
    EXPECT_EQ(*Doc().WallOutlineRegion(), Doc().Project().walls.front()->Region());

    // Edges moved behind the outline's back leave its cached region as it
    // was: only an invalidated region is built again.
    for (auto& segment : DocumentParts::Project(Doc()).walls.front()->Segments())
        segment->Offset(0, 0, 1000, 0);
    // The edges now lie 1000 further right, but the cached region still answers for the old place,
    // so (200, 250) remains inside. Code that moves segments must call InvalidateRegion for the
    // move to show.
    Doc().BuildWallRegion();
    EXPECT_TRUE(Doc().WallOutlineRegion()->Contains({200, 250}));
    DocumentParts::Project(Doc()).walls.front()->InvalidateRegion();
    Doc().BuildWallRegion();
    EXPECT_FALSE(Doc().WallOutlineRegion()->Contains({200, 250}));
    EXPECT_TRUE(Doc().WallOutlineRegion()->Contains({1200, 250}));
}

// ---- The openings on a device ----

TEST_F(DocumentRegions, ArcOpeningIsCutAlongTheArcButDrawnAlongTheChord)
{
    AddWall(RectOutline(0, 0, 500, 400));
    AddOpening(ArchedOutline());
    Doc().BuildOutlineRegions();
    QImage picture(500, 400, QImage::Format_RGB32);
    QPainter painter(&picture);
    Doc().BuildOpeningDrawRegion(painter);

    // At x = 200 the arc reaches up to y = 100 and the chord runs at y = 200, so y = 150 lies
    // between them: cut out of the surface, yet outside the drawn region.
    const QPoint underTheArc(200, 150);
    EXPECT_FALSE(Doc().WallSurfaceRegion()->Contains(underTheArc));
    ASSERT_NE(Doc().OpeningDrawRegion(), nullptr);
    EXPECT_FALSE(Doc().OpeningDrawRegion()->Contains(underTheArc));
    EXPECT_TRUE(Doc().OpeningDrawRegion()->Contains({200, 250}));
}

struct DrawCase
{
    std::string name;
    // None: the ordinary paint; otherwise the divisor of a scaled picture.
    std::optional<int32_t> divisor;
    qreal painterScale;
    // Bounding rectangle in device pixels, around both openings together.
    QRect expected;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class OpeningDrawRegion : public DocumentRegions, public testing::WithParamInterface<DrawCase> {};

TEST_P(OpeningDrawRegion, FollowsTheScaleAndTheDevice)
{
    const DrawCase& c = GetParam();
    // RectOutline takes left, top, right and bottom, unlike QRect with its width and height. The
    // two openings together span 100 to 500 across and 40 to 160 down.
    AddOpening(RectOutline(100, 40, 250, 160));
    AddOpening(RectOutline(400, 40, 500, 160));
    QImage picture(1200, 600, QImage::Format_RGB32);
    QPainter painter(&picture);
    // The scale must be set before the build, which reads it from the painter.
    painter.scale(c.painterScale, c.painterScale);
    if (c.divisor)
        Doc().BuildOpeningDrawRegionScaled(*c.divisor, painter);
    else
        Doc().BuildOpeningDrawRegion(painter);

    ASSERT_NE(Doc().OpeningDrawRegion(), nullptr);
    EXPECT_EQ(Doc().OpeningDrawRegion()->BoundingRect(), c.expected);
}

// The division comes first and truncates, then the painter scale multiplies. At a third and scale
// 2 the right edge is 500 / 3 = 166, then 332, giving a width of 332 - 66 = 266; scaling first
// would give 1000 / 3 = 333 and a width of 267. A divisor of 0 acts as 1.
const DrawCase kDrawCases[] = {
    {"PaintInModelUnits", std::nullopt, 1.0, QRect(100, 40, 400, 120)},
    {"PaintAtTwiceTheZoom", std::nullopt, 2.0, QRect(200, 80, 800, 240)},
    // 100 / 3 and 500 / 3 truncate to 33 and 166, 40 / 3 and 160 / 3 to 13 and 53.
    {"PictureAtAThird", 3, 1.0, QRect(33, 13, 133, 40)},
    {"PictureAtAThirdOnADeviceTwiceAsFine", 3, 2.0, QRect(66, 26, 266, 80)},
    {"DivisorBelowOneDrawsFullScale", 0, 1.0, QRect(100, 40, 400, 120)},
};

INSTANTIATE_TEST_SUITE_P(DocumentRegions, OpeningDrawRegion, testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return info.param.name; });

// The ordinary and the scaled build store their result in the same region, so a scaled build with
// no openings also removes what an earlier paint left.
TEST_F(DocumentRegions, NoOpeningsNoDrawRegion)
{
    AddOpening(RectOutline(100, 40, 250, 160));
    QImage picture(600, 300, QImage::Format_RGB32);
    QPainter painter(&picture);
    Doc().BuildOpeningDrawRegion(painter);
    ASSERT_NE(Doc().OpeningDrawRegion(), nullptr);

    DocumentParts::Project(Doc()).openings.clear();
    Doc().BuildOpeningDrawRegionScaled(2, painter);
    EXPECT_EQ(Doc().OpeningDrawRegion(), nullptr);
}

} // namespace
