/*
 * Paints button pictures in two styles and saves them through SaveBitmap. DrawLauncher gives a
 * drawing a transparent 48 x 48 canvas with smooth edges; DrawPanelButton gives it an opaque 24 x
 * 24 one filled with a key colour and leaves smoothing off. The drawings are plain functions or
 * lambdas on a painter, built from shared parts such as Sheet, Badge and TileGrid, and the two
 * public functions pair them with ids. SaveBitmap creates no folder, so "bitmaps" must exist
 * beforehand.
 */
#include "DrawPictograms.h"

#include "DrawnPictures.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <functional>

namespace {

const QColor kBlue(30, 60, 120);
const QColor kTerracotta(205, 120, 70);
const QColor kSand(230, 215, 190);
const QColor kGreen(40, 140, 60);
const QColor kFolder(235, 190, 70);

using Drawing = std::function<void(QPainter&)>;

bool DrawLauncher(const QString& folder, int id, const Drawing& draw)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return SaveBitmap(image, folder, id);
}

// Small pictures keep hard edges: the button makes their key colour
// transparent, and a blended edge would show as a fringe.
bool DrawPanelButton(const QString& folder, int id, const QColor& key, const Drawing& draw)
{
    QImage image(24, 24, QImage::Format_RGB888);
    // The format has no alpha, so the background is marked by this colour alone. A drawing must
    // not use its own key colour, or those pixels would turn transparent too.
    image.fill(key);
    QPainter p(&image);
    draw(p);
    p.end();
    return SaveBitmap(image, folder, id);
}

// A sheet with a folded corner and a 2 x 2 tile sketch on it.
void Sheet(QPainter& p, QPointF at)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    // The sheet is 28 x 36 with its top-left corner at the given point; the slanted edge and the
    // two lines below form the 8 pixel fold.
    p.drawPolygon(QPolygonF({at, at + QPointF(20, 0), at + QPointF(28, 8), at + QPointF(28, 36), at + QPointF(0, 36)}));
    p.drawLine(at + QPointF(20, 0), at + QPointF(20, 8));
    p.drawLine(at + QPointF(20, 8), at + QPointF(28, 8));
    p.setPen(Qt::NoPen);
    // Squares of 7 at steps of 8 leave a joint of 1 pixel. Numbers 0 and 3 lie on one diagonal and
    // share a colour.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(at + QPointF(6 + (i % 2) * 8, 14 + (i / 2) * 8), QSizeF(7, 7)),
                   (i == 0 || i == 3) ? kTerracotta : kSand);
}

void Badge(QPainter& p, QPointF centre, const QColor& colour)
{
    // The white ring sets the disc off from the drawing beneath it, so a badge is drawn after its
    // base and before its own sign.
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(colour);
    p.drawEllipse(centre, 9, 9);
}

// Painted from back to front: tab and back in a darker tone, a white sheet, then the slanted
// front, which hides the sheet below y = 20.
void Folder(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kFolder.darker(115));
    p.drawRoundedRect(QRectF(4, 10, 18, 8), 2, 2);
    p.drawRoundedRect(QRectF(4, 14, 40, 26), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 9, 28, 14));
    p.setBrush(kFolder);
    p.drawPolygon(QPolygonF({{4, 40}, {9, 20}, {46, 20}, {44, 40}}));
}

void NewProject(QPainter& p)
{
    Sheet(p, {6, 4});
    Badge(p, {36, 36}, kGreen);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(31, 36), QPointF(41, 36));
    p.drawLine(QPointF(36, 31), QPointF(36, 41));
}

void LastProject(QPainter& p)
{
    Folder(p);
    Badge(p, {36, 34}, kBlue);
    p.setPen(QPen(Qt::white, 2));
    // Two hands from the badge's centre make it a clock; they must move with the badge.
    p.drawLine(QPointF(36, 34), QPointF(36, 28));
    p.drawLine(QPointF(36, 34), QPointF(40, 36));
}

void EndProgram(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kSand);
    p.drawRect(QRectF(6, 4, 22, 40));
    p.setBrush(kTerracotta);
    // The door's leaf, swung open over the frame: its free edge is shifted down to suggest depth.
    p.drawPolygon(QPolygonF({{6, 4}, {20, 9}, {20, 47}, {6, 44}}));
    p.setPen(QPen(kBlue, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(26, 24), QPointF(42, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({{46, 24}, {37, 16}, {37, 32}}));
}

// A floppy disk: body, white shutter at the top and a label with two lines of writing.
void BackUp(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(6, 6, 36, 36), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(13, 6, 22, 13));
    p.setBrush(kSand);
    p.drawRect(QRectF(12, 26, 24, 16));
    p.setPen(QPen(kTerracotta, 2));
    p.drawLine(QPointF(16, 31), QPointF(32, 31));
    p.drawLine(QPointF(16, 36), QPointF(32, 36));
}

// A laid area: a 3 x 3 grid of tiles in the two colours the pattern gives.
void TileGrid(QPainter& p, const QColor& first, const QColor& second)
{
    p.fillRect(2, 2, 20, 20, QColor(150, 150, 150));
    // Tiles of 5 start at 3, 10 and 17, with 2 pixels of grey joint between them. As a row has an
    // odd number of tiles, i % 2 alternates down the columns too: corners and centre take the
    // first colour.
    for (int i = 0; i < 9; ++i)
        p.fillRect(3 + (i % 3) * 7, 3 + (i / 3) * 7, 5, 5, (i % 2) ? second : first);
}

// The bar stands for the edge the arrow points at; the left version has its bar at x = 2 and its
// tip at 5, the right one its tip at 18 and its bar at 19.
void Arrow(QPainter& p, bool right)
{
    p.setPen(Qt::NoPen);
    p.fillRect(right ? 19 : 2, 3, 3, 18, kInk);
    p.fillRect(right ? 4 : 8, 10, 12, 4, kBlue);
    p.setBrush(kBlue);
    p.drawPolygon(right ? QPolygonF({{18, 12}, {12, 6}, {12, 18}}) : QPolygonF({{5, 12}, {11, 6}, {11, 18}}));
}

void Chevron(QPainter& p, bool down)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(down ? QPolygonF({{4, 8}, {20, 8}, {12, 17}}) : QPolygonF({{4, 16}, {20, 16}, {12, 7}}));
}

} // namespace

bool DrawLauncherPictograms(const QString& folder)
{
    bool ok = true;
    // One drawing serves two buttons, saved once under either id.
    for (const int id : {236, 280})
        ok = DrawLauncher(folder, id, NewProject) && ok;
    for (const int id : {218, 281})
        ok = DrawLauncher(folder, id, Folder) && ok;
    ok = DrawLauncher(folder, 237, LastProject) && ok;
    ok = DrawLauncher(folder, 308, EndProgram) && ok;
    return DrawLauncher(folder, 282, BackUp) && ok;
}

bool DrawTilePanelPictograms(const QString& folder)
{
    const QColor yellow(255, 255, 0);
    const QColor magenta(255, 0, 255);
    const QColor white(255, 255, 255);
    bool ok = DrawPanelButton(folder, 251, yellow, [](QPainter& p) { TileGrid(p, kSand, kSand); });
    ok = DrawPanelButton(folder, 252, yellow, [](QPainter& p) { TileGrid(p, kSand, kTerracotta); }) && ok;
    ok = DrawPanelButton(folder, 253, yellow, [](QPainter& p) {
        TileGrid(p, kSand, kSand);
        // Pieces two tiles long: 12 is two tiles of 5 and the joint of 2 between them, so each
        // strip covers that joint. This one takes the first two tiles of the top row.
        p.fillRect(3, 3, 12, 5, kTerracotta);
        p.fillRect(10, 10, 5, 12, kTerracotta);
        p.fillRect(17, 3, 5, 12, kBlue);
    }) && ok;
    ok = DrawPanelButton(folder, 250, yellow, [](QPainter& p) {
        TileGrid(p, kSand, kSand);
        p.setPen(Qt::NoPen);
        p.setBrush(kTerracotta);
        p.drawPolygon(QPolygonF({{12, 5}, {19, 12}, {12, 19}, {5, 12}}));
    }) && ok;
    ok = DrawPanelButton(folder, 277, yellow, [](QPainter& p) {
        TileGrid(p, kSand, kSand);
        p.fillRect(10, 10, 5, 5, kTerracotta);
        p.setPen(QPen(kBlue, 2));
        // An arc of 280 degrees around the coloured middle tile; the gap of 80 shows it as a turn
        // and not a ring.
        p.drawArc(QRect(5, 5, 14, 14), 30 * 16, 280 * 16);
    }) && ok;
    ok = DrawPanelButton(folder, 275, magenta, [](QPainter& p) { Arrow(p, true); }) && ok;
    ok = DrawPanelButton(folder, 276, magenta, [](QPainter& p) { Arrow(p, false); }) && ok;
    ok = DrawPanelButton(folder, 152, white, [](QPainter& p) { Chevron(p, true); }) && ok;
    return DrawPanelButton(folder, 153, white, [](QPainter& p) { Chevron(p, false); }) && ok;
}
