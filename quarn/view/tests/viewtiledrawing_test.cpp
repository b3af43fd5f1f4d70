// The laid tiles as the design view shows them, read back from the scene
// picture: a tile picture of one colour stays one colour, and the joints of
// a laying keep one width, at 0 and 45 degrees, zoomed in and out.
#include "ViewTestSupport.h"

#include "plan/LayingPlan.h"

#include <QPolygonF>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int32_t kTileSide = 60;
constexpr int32_t kJoint = 3;
const QColor kTileColour = kFlatTileColour;
const QColor kJointColour = kFlatJointColour;

struct TileDrawingCase
{
    const char* name;
    float angle;
    // Zoom steps of 1.25 from zoom all; below zero, out.
    int32_t zoomSteps;
};

// Joints of about 0.6, 1.4, 2.8 and 5.5 pixels.
const TileDrawingCase kTileDrawings[] = {
    {"Straight", 0.0f, 0},        {"StraightZoomedIn", 0.0f, 4},   {"StraightZoomedFurther", 0.0f, 7},
    {"StraightClose", 0.0f, 10},  {"Turned", 45.0f, 0},            {"TurnedZoomedIn", 45.0f, 4},
    {"TurnedZoomedFurther", 45.0f, 7}, {"TurnedClose", 45.0f, 10},
};
// Zoomed out so far that the tiles are a few pixels wide, or under 4 and
// shown in their mean colour: only how flat the laying is counts.
const TileDrawingCase kFarOutDrawings[] = {
    {"StraightFarOut", 0.0f, -5},
    {"TurnedFarOut", 45.0f, -5},
    {"StraightFurtherOut", 0.0f, -7},
    {"TurnedFurtherOut", 45.0f, -7},
};


// A pixel at least this much in the tile's colour is the tile's: a
// picture scaled between pixels may come out a level off here and there.
constexpr double kWholeTile = 0.97;

// How much of a pixel the tile's colour covers, against the joint's.
double TileCover(QRgb pixel)
{
    const double dr = kTileColour.red() - kJointColour.red(), dg = kTileColour.green() - kJointColour.green(),
                 db = kTileColour.blue() - kJointColour.blue();
    const double along = (qRed(pixel) - kJointColour.red()) * dr + (qGreen(pixel) - kJointColour.green()) * dg +
                         (qBlue(pixel) - kJointColour.blue()) * db;
    return std::clamp(along / (dr * dr + dg * dg + db * db), 0.0, 1.0);
}

double Brightness(QRgb pixel) { return 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel); }

class TileDrawingTest : public CQuarnViewTest, public testing::WithParamInterface<TileDrawingCase>
{
protected:
    void LayFloor(float angle)
    {
        ASSERT_TRUE(folder.isValid());
        NewRedWall(fixture);
        area = AddFlatLaidArea(fixture, folder.path(), QRect(520, 520, 2000, 1500), angle, QPoint(523, 527));
        view->ZoomAll();
        ASSERT_TRUE(area && area->layingPlan);
    }

    void Zoom(int32_t steps)
    {
        for (int32_t i = 0; i < std::abs(steps); ++i)
            steps > 0 ? view->ZoomIn(1.25f) : view->ZoomOut(1.25f);
        view->grab();
    }

    // Each laid tile's outline on the screen, of those whose neighbours too
    // lie in the window and inside the area.
    std::vector<QPolygonF> TilesShown() const
    {
        const QTransform mapping = view->SceneMapping();
        const double pitch = mapping.m11() * (kTileSide + kJoint) + 4.0;
        const QRectF window = QRectF(view->viewport()->rect()).adjusted(pitch, pitch, -pitch, -pitch);
        const QRectF laid = mapping.mapRect(QRectF(area->boundRect.left, area->boundRect.top,
                                                   area->boundRect.Width(), area->boundRect.Height()))
                                .adjusted(pitch, pitch, -pitch, -pitch);
        const LayingPlan& plan = *area->layingPlan;
        std::vector<QPolygonF> shown;
        plan.ForEachTile([&](const LayingPlan::LaidTile& laid_) {
            QPolygonF outline;
            for (const QPoint p : plan.ShapeAt(laid_.shape).outline)
                outline << mapping.map(QPointF(p + laid_.outlinePosition + area->layingOrigin));
            const QRectF box = outline.boundingRect();
            if (window.contains(box) && laid.contains(box))
                shown.push_back(outline);
        });
        return shown;
    }

    QTemporaryDir folder;
    CRectTileArea* area = nullptr;
};

class FarOutTileDrawingTest : public TileDrawingTest
{
};

} // namespace

// Every pixel column of the laid part of the window is as bright as the
// others within 2 %: a laying of tiles a few pixels wide shows no bands.
TEST_P(FarOutTileDrawingTest, TheLayingStaysFlat)
{
    LayFloor(GetParam().angle);
    Zoom(GetParam().zoomSteps);
    const QImage& scene = view->ScenePicture();
    const std::vector<QPolygonF> tiles = TilesShown();
    ASSERT_FALSE(tiles.empty());
    {
        QRectF shown;
        for (const QPolygonF& tile : tiles)
            shown |= tile.boundingRect();
        const QRect part = shown.toAlignedRect() & scene.rect();
        std::vector<double> columns;
        for (int32_t x = part.left(); x <= part.right(); ++x) {
            double sum = 0.0;
            for (int32_t y = part.top(); y <= part.bottom(); ++y)
                sum += Brightness(scene.pixel(x, y));
            columns.push_back(sum / part.height());
        }
        const auto [darkest, lightest] = std::minmax_element(columns.begin(), columns.end());
        EXPECT_LE(*lightest - *darkest, 0.02 * *lightest) << "columns from " << *darkest << " to " << *lightest;
    }
}

// Every pixel column of a tile in the middle of the window is as bright as
// the others within 2 %, its edge pixels left out: no lighter or darker
// bands run across a tile of one colour.
TEST_P(TileDrawingTest, AFlatTileStaysFlat)
{
    LayFloor(GetParam().angle);
    Zoom(GetParam().zoomSteps);
    const QImage& scene = view->ScenePicture();
    const std::vector<QPolygonF> tiles = TilesShown();
    ASSERT_FALSE(tiles.empty());
    const QPointF middle(scene.width() / 2.0, scene.height() / 2.0);
    const QPolygonF tile = *std::min_element(tiles.begin(), tiles.end(), [&](const QPolygonF& a, const QPolygonF& b) {
        return QLineF(a.boundingRect().center(), middle).length() < QLineF(b.boundingRect().center(), middle).length();
    });
    // The tile shrunk by a pixel and a half all round, about its centre.
    const QRectF box = tile.boundingRect();
    const QPointF centre = box.center();
    const double shrink = std::max(0.0, 1.0 - 3.0 / std::min(box.width(), box.height()));
    QPolygonF inner;
    for (const QPointF p : tile)
        inner << centre + (p - centre) * shrink;
    std::vector<double> columns;
    for (int32_t x = int32_t(box.left()); x <= int32_t(box.right()); ++x) {
        double sum = 0.0;
        int32_t count = 0;
        for (int32_t y = int32_t(box.top()); y <= int32_t(box.bottom()); ++y)
            if (inner.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill)) {
                sum += Brightness(scene.pixel(x, y));
                ++count;
            }
        if (count > 0)
            columns.push_back(sum / count);
    }
    ASSERT_FALSE(columns.empty());
    const auto [darkest, lightest] = std::minmax_element(columns.begin(), columns.end());
    EXPECT_LE(*lightest - *darkest, 0.02 * *lightest) << "columns from " << *darkest << " to " << *lightest;
}

// Across every joint between two tiles in the window, along a row of
// pixels through the middle of the tiles' shared edge: the joint's width,
// the pixels it covers summed, is the same to a whole pixel everywhere
// where the laying's joints lie straight along the pixels, to half a pixel
// where they are turned.
TEST_P(TileDrawingTest, EveryJointHasOneWidth)
{
    LayFloor(GetParam().angle);
    Zoom(GetParam().zoomSteps);
    const QImage& scene = view->ScenePicture();
    const double jointPixels = view->SceneMapping().m11() * kJoint;
    std::vector<double> widths;
    for (const QPolygonF& tile : TilesShown()) {
        const QRectF box = tile.boundingRect();
        for (qsizetype i = 0; i + 1 < tile.size(); ++i) {
            const QPointF middle = (tile[i] + tile[i + 1]) / 2.0;
            // Only the edges toward a neighbour to the right.
            if (middle.x() <= box.center().x() + 1.0 || std::abs(tile[i].x() - tile[i + 1].x()) > box.width() / 2.0 + 1.0)
                continue;
            // From inside the tile, over the joint, to the neighbour.
            const int32_t y = std::clamp(int32_t(std::floor(middle.y())), 0, scene.height() - 1);
            int32_t x = std::clamp(int32_t(std::floor(middle.x())) - 3, 0, scene.width() - 1);
            while (x < scene.width() && TileCover(scene.pixel(x, y)) >= kWholeTile)
                ++x;
            double width = 0.0;
            for (; x < scene.width() && TileCover(scene.pixel(x, y)) < kWholeTile; ++x)
                width += 1.0 - TileCover(scene.pixel(x, y));
            widths.push_back(width);
        }
    }
    const bool straight = GetParam().angle == 0.0f;
    ASSERT_GT(widths.size(), 3u);
    const auto [narrowest, widest] = std::minmax_element(widths.begin(), widths.end());
    EXPECT_LE(*widest - *narrowest, straight ? 0.0 : 0.5)
        << "joints from " << *narrowest << " to " << *widest << " pixels, " << jointPixels << " wide";
    EXPECT_GE(*narrowest, straight ? 1.0 : 0.5 * jointPixels);
}

INSTANTIATE_TEST_SUITE_P(Layings, TileDrawingTest, testing::ValuesIn(kTileDrawings),
                         [](const testing::TestParamInfo<TileDrawingCase>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Layings, FarOutTileDrawingTest, testing::ValuesIn(kFarOutDrawings),
                         [](const testing::TestParamInfo<TileDrawingCase>& info) {
                             return std::string(info.param.name);
                         });
