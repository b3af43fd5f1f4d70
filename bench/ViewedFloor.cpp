/*
 * Sets up a one-area project in a temporary folder, lays its tiles and shows it in an
 * offscreen-sized view that paints into a kept picture. The constructor does all the preparation
 * and a first paint; after that the caller repaints as often as it likes. The check of the scene
 * reads the view's own picture, not the one painted into, and depends on whether textures were
 * switched on.
 */
#include "ViewedFloor.h"

#include "CQuarnView.h"
#include "area/CPolygonTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "contour/CAreaContour.h"
#include "doc/DocumentSetUp.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace {

// The database is placed and the floor's tile is set under this same number, so the two uses must
// agree.
constexpr int32_t kDatabase = 1;

} // namespace

ViewedFloor::ViewedFloor(const FloorPlan& plan, float angle, bool textures, QSize window)
    : m_texturesShown(textures), m_window(window, QImage::Format_RGB32)
{
    if (!m_textures.isValid() || !QDir(m_textures.path()).mkpath("kat"))
        throw std::runtime_error("no folder for the tile picture");
    WriteFloorTexture(QDir(m_textures.path()).filePath("kat/tile.png"));
    CQuarnDoc& doc = *m_fixture.document;
    // The view first: the document tells it about the new wall.
    m_view = std::make_unique<CQuarnView>(&doc, nullptr);
    // Without frame and scroll bars the viewport has the full window size, which ShowsTheFloor
    // compares with the scene's size.
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->resize(window);
    m_view->show();
    QApplication::processEvents(); // the pending resize reaches the viewport
    doc.OnNewDocument(); // the program's start prepares the lists
    const QRect extent = QPolygon(QList<QPoint>(plan.outline.begin(), plan.outline.end())).boundingRect();
    WallDefinition wall;
    // For a polygon's bounding rectangle right() is the largest x itself, while width() would be
    // one more: an outline reaching x = 8000 gives 8000, not 8001. The outline is thus expected to
    // start at 0.
    wall.width = extent.right();
    wall.height = extent.bottom();
    // The answer has to be in place before the second OnNewDocument, which takes the wall's size
    // from it.
    m_fixture.frame.wallAnswer = wall;
    if (!doc.OnNewDocument())
        throw std::runtime_error("no wall");
    doc.ChangeSettings([this, textures](CQuarnSettings& settings) {
        settings.defaultPaths.textureDir = m_textures.path();
        settings.display.color = textures;
    });
    DocumentSetUp(doc).PlaceDatabase(std::make_unique<CTileDatabase>(kDatabase, "kat", m_textures.path(), "floor", "1", "floor(1)"));

    // The plan counts from the wall's corner, the document from the workspace's, so openings,
    // vertices and the paving reference point are all moved by the margin.
    const QPoint wallCorner(CQuarnDoc::kWorkspaceMargin, CQuarnDoc::kWorkspaceMargin);
    for (const QRect& opening : plan.openings)
        doc.AddOpening(CAreaContour::FromRectArea(opening.translated(wallCorner)));
    doc.BuildOutlineRegions();
    auto polygon = std::make_unique<CPolygonTileArea>(doc);
    // Kept because the unique_ptr gives up the area in AddTileArea, and the area is still needed
    // for its region and tiles.
    CPolygonTileArea* area = polygon.get();
    for (const QPoint v : plan.outline)
        area->AppendVertex(true, v.x() + wallCorner.x(), v.y() + wallCorner.y());
    area->OnShapeChanged();
    area->gap = plan.gap;
    area->gapColor = 0x00808080;
    area->paveAngle = angle;
    area->paveRefX = wallCorner.x();
    area->paveRefY = wallCorner.y();
    SetFloorTile(*area, doc, plan, kDatabase);
    DocumentSetUp(doc).AddTileArea(polygon.release(), false, false);
    doc.RebuildAreaRegion(*area);
    area->LayTiles(doc, nullptr);
    m_view->ZoomAll();
    Repaint();
}

// Defined here, where CQuarnView is a complete type, as the unique_ptr needs it to delete the
// view. The view goes before the fixture whose document it uses.
ViewedFloor::~ViewedFloor() = default;

void ViewedFloor::Repaint(const QRegion& part)
{
    // An empty region makes QWidget::render paint the whole viewport, so the default argument is a
    // full repaint. The empty flags leave out the background and child widgets.
    m_view->viewport()->render(&m_window, QPoint(), part, QWidget::RenderFlags());
}

bool ViewedFloor::ShowsTheFloor() const
{
    const QImage& scene = m_view->ScenePicture();
    if (scene.size() != m_window.size())
        return false;
    // Tiles a few pixels wide show their picture's mean colour; without
    // textures the tiles' outlines cover the floor.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8
               && std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    // Averaged channel by channel, since sums of packed colours would carry from one channel into
    // the next.
    int red = 0, green = 0, blue = 0;
    for (const QRgb colour : kTileColors) {
        red += qRed(colour);
        green += qGreen(colour);
        blue += qBlue(colour);
    }
    const int count = int(std::size(kTileColors));
    const QRgb mean = qRgb(red / count, green / count, blue / count);
    const QRgb background = scene.pixel(0, 0);
    const int y = scene.height() / 2;
    for (int x = 0; x < scene.width(); ++x) {
        const QRgb pixel = scene.pixel(x, y);
        // One matching pixel in the middle row is enough. Without textures the corner pixel stands
        // for the background, and a difference of more than 8 in one channel counts as drawn.
        if (m_texturesShown ? near(pixel, mean) || std::ranges::any_of(kTileColors, [&](QRgb c) { return near(pixel, c); })
                             : !near(pixel, background))
            return true;
    }
    return false;
}
