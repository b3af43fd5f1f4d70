#include "plan/LayingPlan.h"

#include "region/CRegion.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

// A tile turned by 45° lies in a picture of its bounding box whose corners
// no laying shows (black here): the colour a tile a few pixels wide shows
// is the mean of the tile's own pixels.
TEST(LayingPlan, TheMeanColourOfATurnedTileIsThatOfThePixelsInsideItsOutline)
{
    const QColor tileColour(200, 100, 50);
    const std::vector<QPoint> diamond{{50, 0}, {100, 50}, {50, 100}, {0, 50}};
    QImage picture(100, 100, QImage::Format_BGR888);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tileColour);
        painter.drawPolygon(QPolygon(QList<QPoint>(diamond.begin(), diamond.end())));
    }
    LayingPlan plan(QSize(400, 400), Qt::gray);
    const int32_t shape = plan.AddShape(diamond, CRegion::FromPolygon(diamond.data(), int32_t(diamond.size())));
    // The picture and the outline placed at the same point, as a laying places them.
    plan.AddPicture(picture, QPoint(120, 80), shape, QPoint(120, 80));

    const QColor mean = plan.MeanColorAt(plan.TileAt(0).picture);
    EXPECT_NEAR(mean.red(), tileColour.red(), 6);
    EXPECT_NEAR(mean.green(), tileColour.green(), 6);
    EXPECT_NEAR(mean.blue(), tileColour.blue(), 6);
}

// The cell colours are made when first asked for; a tile laid after that
// shows in the next answer. Two cells of 256 mm, one square tile each.
TEST(LayingPlan, CellColoursShowATileAddedAfterTheyWereAskedFor)
{
    const std::vector<QPoint> square{{0, 0}, {256, 0}, {256, 256}, {0, 256}};
    const auto picture = [](QColor colour) {
        QImage filled(256, 256, QImage::Format_BGR888);
        filled.fill(colour);
        return filled;
    };
    LayingPlan plan(QSize(512, 256), Qt::gray);
    const int32_t shape = plan.AddShape(square, CRegion::FromRect(QRect(0, 0, 256, 256)));
    plan.AddPicture(picture(Qt::red), QPoint(0, 0), shape, QPoint(0, 0));
    const QImage before = plan.CellColors();
    ASSERT_EQ(before.size(), QSize(2, 1));
    EXPECT_EQ(before.pixelColor(1, 0), QColor(Qt::gray));

    plan.AddPicture(picture(Qt::blue), QPoint(256, 0), shape, QPoint(256, 0));
    const QImage after = plan.CellColors();
    EXPECT_EQ(after.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(after.pixelColor(1, 0), QColor(Qt::blue));
}

// Plans of different areas laid with one picture share its mean colours; a
// plan that lays the picture at another offset, under another outline, or a
// picture changed since, gets the mean of its own pixels. The picture is red
// on the left half and blue on the right.
TEST(LayingPlan, AMeanColourIsThatOfThePictureUnderItsOwnOutlineAndOffset)
{
    QImage picture(200, 100, QImage::Format_BGR888);
    picture.fill(Qt::red);
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(100, 0, 100, 100), Qt::blue);
    }
    QImage repainted = picture;
    repainted.fill(Qt::green);
    const std::vector<QPoint> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<QPoint> narrow{{0, 0}, {50, 0}, {50, 100}, {0, 100}};
    struct Case
    {
        const char* name;
        const QImage& picture;
        const std::vector<QPoint>& outline;
        QPoint picturePosition;
        QColor expected;
    };
    const Case cases[] = {
        {"the left half", picture, square, QPoint(0, 0), QColor(255, 0, 0)},
        {"the right half: the picture one tile further left", picture, square, QPoint(-100, 0), QColor(0, 0, 255)},
        {"the middle, half of each", picture, square, QPoint(-50, 0), QColor(128, 0, 128)},
        {"a narrower outline at the same offset", picture, narrow, QPoint(-50, 0), QColor(255, 0, 0)},
        {"the left half again", picture, square, QPoint(0, 0), QColor(255, 0, 0)},
        {"the picture painted over", repainted, square, QPoint(0, 0), QColor(0, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayingPlan plan(QSize(400, 400), Qt::gray);
        const int32_t shape =
            plan.AddShape(c.outline, CRegion::FromPolygon(c.outline.data(), int32_t(c.outline.size())));
        plan.AddPicture(c.picture, c.picturePosition, shape, QPoint(0, 0));
        const QColor mean = plan.MeanColorAt(plan.TileAt(0).picture);
        EXPECT_NEAR(mean.red(), c.expected.red(), 4);
        EXPECT_NEAR(mean.green(), c.expected.green(), 4);
        EXPECT_NEAR(mean.blue(), c.expected.blue(), 4);
    }
}

namespace {

// A tile laid into a plan: its picture (0 or 1, -1 for an outline alone)
// and where the picture and the outline lie.
struct Placement
{
    int picture;
    QPoint picturePosition;
    QPoint outlinePosition;
};

struct TileOrderCase
{
    const char* name;
    std::vector<Placement> tiles;
};

// Rows of 20 mm tiles, the picture 2 mm left of and above the outline.
std::vector<Placement> Row(int picture, QPoint from, QPoint step, int count)
{
    std::vector<Placement> row;
    for (int i = 0; i < count; ++i)
        row.push_back(Placement{picture, from + step * i - QPoint(2, 2), from + step * i});
    return row;
}

std::vector<Placement> Joined(std::initializer_list<std::vector<Placement>> parts)
{
    std::vector<Placement> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

void PrintTo(const TileOrderCase& c, std::ostream* os) { *os << c.name; }

const TileOrderCase kTileOrderCases[] = {
    {"one row of one picture", Row(0, {10, 10}, {20, 0}, 30)},
    {"rows one after another", Joined({Row(0, {10, 10}, {20, 0}, 12), Row(0, {10, 30}, {20, 0}, 12),
                                       Row(0, {0, 50}, {20, 0}, 12)})},
    {"a picture that changes along the row",
     Joined({Row(0, {10, 10}, {20, 0}, 3), Row(1, {70, 10}, {20, 0}, 1), Row(0, {90, 10}, {20, 0}, 4),
             Row(1, {170, 10}, {20, 0}, 2)})},
    {"a step that changes along the row", Joined({Row(0, {0, 0}, {20, 0}, 4), Row(0, {90, 0}, {25, 0}, 4),
                                                  Row(0, {190, 0}, {20, 0}, 1)})},
    {"a row at 45 degrees across the cells' edges", Row(1, {200, 0}, {14, 14}, 25)},
    {"a row laid backwards", Row(0, {500, 300}, {-20, 0}, 20)},
    {"outlines among the pictures", Joined({Row(0, {10, 10}, {20, 0}, 3), Row(-1, {70, 10}, {20, 0}, 3),
                                            Row(0, {130, 10}, {20, 0}, 3), Row(-1, {10, 30}, {20, 0}, 1)})},
    {"a picture placed at another offset in the row",
     Joined({Row(0, {10, 10}, {20, 0}, 3), {Placement{0, QPoint(68, 10), QPoint(70, 10)}}, Row(0, {90, 10}, {20, 0}, 3)})},
};

class LayingPlanTileOrder : public testing::TestWithParam<TileOrderCase>
{
protected:
    static QImage Picture(QColor colour)
    {
        QImage picture(24, 24, QImage::Format_BGR888);
        picture.fill(colour);
        // A mark in a corner, so that a picture placed a pixel off shows.
        picture.setPixelColor(3, 3, Qt::black);
        return picture;
    }

    // Laid into a plan of 600 x 400 mm: cells of 256 mm, so that tiles lie
    // across their edges.
    LayingPlan Laid(const std::vector<Placement>& tiles) const
    {
        LayingPlan plan(QSize(600, 400), Qt::gray);
        const int32_t shape = plan.AddShape(m_square, CRegion::FromPolygon(m_square.data(), int32_t(m_square.size())));
        for (const Placement& tile : tiles) {
            if (tile.picture < 0)
                plan.AddOutline(shape, tile.outlinePosition);
            else
                plan.AddPicture(m_pictures[size_t(tile.picture)], tile.picturePosition, shape, tile.outlinePosition);
        }
        return plan;
    }

    // What the plan shows, drawn tile by tile in the order laid.
    QImage Drawn(const std::vector<Placement>& tiles, const QRect& rect) const
    {
        QImage canvas(rect.size(), QImage::Format_BGR888);
        canvas.fill(Qt::gray);
        QPainter painter(&canvas);
        painter.translate(-rect.topLeft());
        for (const Placement& tile : tiles) {
            QPolygon outline(QList<QPoint>(m_square.begin(), m_square.end()));
            outline.translate(tile.outlinePosition);
            if (tile.picture < 0) {
                painter.setPen(QPen(Qt::white, 0));
                painter.drawPolyline(outline);
                continue;
            }
            painter.setClipRegion(CRegion::FromPolygon(m_square.data(), int32_t(m_square.size()))
                                      .ToQRegion()
                                      .translated(tile.outlinePosition));
            painter.drawImage(tile.picturePosition, m_pictures[size_t(tile.picture)]);
            painter.setClipping(false);
        }
        return canvas;
    }

    const std::vector<QPoint> m_square{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    const QImage m_pictures[2] = {Picture(Qt::red), Picture(Qt::blue)};
};

} // namespace

// The plan gives back each tile as laid and in the order laid, finds those
// near a rectangle as a walk over all of them would, and renders what
// drawing them one by one shows, whichever tiles follow on from each other.
TEST_P(LayingPlanTileOrder, KeepsEachTileAsLaid)
{
    const std::vector<Placement>& tiles = GetParam().tiles;
    const LayingPlan plan = Laid(tiles);
    ASSERT_EQ(plan.TileCount(), int32_t(tiles.size()));
    std::vector<LayingPlan::LaidTile> visited;
    plan.ForEachTile([&](const LayingPlan::LaidTile& tile) { visited.push_back(tile); });
    ASSERT_EQ(visited.size(), tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        const LayingPlan::LaidTile tile = plan.TileAt(int32_t(i));
        EXPECT_EQ(tile.outlineOnly, tiles[i].picture < 0);
        EXPECT_EQ(tile.outlinePosition, tiles[i].outlinePosition);
        if (tiles[i].picture >= 0) {
            EXPECT_EQ(tile.picturePosition, tiles[i].picturePosition);
            EXPECT_EQ(plan.PictureAt(tile.picture).cacheKey(), m_pictures[size_t(tiles[i].picture)].cacheKey());
        }
        EXPECT_EQ(visited[i].outlinePosition, tile.outlinePosition);
        EXPECT_EQ(visited[i].picturePosition, tile.picturePosition);
        EXPECT_EQ(visited[i].picture, tile.picture);
    }
    for (const QRect& rect : {QRect(0, 0, 600, 400), QRect(60, 5, 30, 10), QRect(250, 0, 20, 400),
                              QRect(100, 20, 300, 200), QRect(590, 390, 10, 10)}) {
        SCOPED_TRACE(testing::Message() << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height());
        std::vector<int32_t> near;
        for (size_t i = 0; i < tiles.size(); ++i)
            if (QRect(tiles[i].outlinePosition, QSize(21, 21)).adjusted(-1, -1, 1, 1).intersects(rect))
                near.push_back(int32_t(i));
        EXPECT_EQ(plan.TilesMeeting(rect), near);
        EXPECT_EQ(plan.Render(rect), Drawn(tiles, rect));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, LayingPlanTileOrder, testing::ValuesIn(kTileOrderCases),
                         [](const testing::TestParamInfo<TileOrderCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
