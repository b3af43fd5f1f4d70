/*
 * Draws mouse cursors as small PNG pictures and stores the hot spot of each in the picture's text
 * keys. Drawings() builds a table of id, hot spot and draw function, and DrawViewCursors walks it,
 * giving every entry a fresh transparent canvas. The draw functions combine a base shape with
 * marks or a badge painted over it, so the order of the calls decides what covers what.
 * Coordinates are pixels of the 32 x 32 canvas: a shape that moves must take the hot spot of its
 * table entry with it.
 */
#include "DrawCursors.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

constexpr int kSize = 32;
const QColor kOutline(0, 0, 0);
const QColor kFill(255, 255, 255);
// The badge of a decor cursor is filled while the mouse is over a decor.
const QColor kOverDecor(200, 40, 40);

// The first point of DrawArrow's polygon; the two must stay equal, or clicks land beside the
// visible tip.
const QPoint kArrowTip(1, 1);
// The crosshair, the double arrows, the vertex mark and the edge mark are all centred here, which
// is why their entries use it as the hot spot.
const QPoint kCentre(15, 15);

// The path is filled white and edged in black, so the shape stands out on dark and light scenes
// alike.
void Outlined(QPainter& p, const QPainterPath& path)
{
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(kFill);
    p.drawPath(path);
}

// The pointer with its tip at the top-left corner.
void DrawArrow(QPainter& p)
{
    QPainterPath arrow;
    arrow.addPolygon(QPolygonF({{1, 1}, {1, 21}, {6, 16.5}, {9.5, 24.5}, {12.5, 23}, {9, 15.5}, {15, 15.5}, {1, 1}}));
    Outlined(p, arrow);
}

// A cross with a white halo, so that it shows on dark and light scenes.
void DrawCrosshair(QPainter& p, int reach = 9)
{
    // The arms start 3 pixels from the centre, which leaves the point aimed at uncovered. With
    // reach 9 the left arm runs from x = 6 to 12 and the right one from 18 to 24; a reach of 3 or
    // less would leave no arm.
    const QPointF c(kCentre);
    // The wide white pass comes first; the other way round it would paint over the thin black
    // lines.
    for (const auto& [pen, width] : {std::pair(kFill, 3.0), std::pair(kOutline, 1.0)}) {
        p.setPen(QPen(pen, width));
        p.drawLine(c + QPointF(-reach, 0), c + QPointF(-3, 0));
        p.drawLine(c + QPointF(3, 0), c + QPointF(reach, 0));
        p.drawLine(c + QPointF(0, -reach), c + QPointF(0, -3));
        p.drawLine(c + QPointF(0, 3), c + QPointF(0, reach));
    }
}

// A double arrow through the centre along the direction (dx, dy).
void DrawDoubleArrow(QPainter& p, QPointF along)
{
    const QPointF c(kCentre);
    // The direction turned by 90 degrees. Along must have length 1, since the offsets below are
    // meant as pixels: {1, 0} puts the tips at (27, 15) and (3, 15), the heads' bases at x = 22
    // and 8, and makes the shaft 4 wide.
    const QPointF across(-along.y(), along.x());
    QPainterPath path;
    path.addPolygon(QPolygonF({c + along * 12, c + along * 7 + across * 5, c + along * 7 + across * 2,
                               c - along * 7 + across * 2, c - along * 7 + across * 5, c - along * 12,
                               c - along * 7 - across * 5, c - along * 7 - across * 2, c + along * 7 - across * 2,
                               c + along * 7 - across * 5, c + along * 12}));
    Outlined(p, path);
}

void DrawFourWayArrow(QPainter& p)
{
    DrawDoubleArrow(p, {1, 0});
    // Drawn second, the vertical arrow's white shaft covers the horizontal one's outlines where
    // they cross.
    DrawDoubleArrow(p, {0, 1});
    p.setPen(Qt::NoPen);
    p.setBrush(kFill);
    p.drawRect(QRectF(kCentre.x() - 1.5, kCentre.y() - 1.5, 3, 3));
}

// A small box at the bottom right with the given glyph in it.
void DrawBadge(QPainter& p, bool filled, const std::function<void(QPainter&, const QRectF&)>& glyph)
{
    // The half pixels put the 1 pixel frame on whole pixels, so its straight sides stay sharp.
    const QRectF box(17.5, 17.5, 13, 13);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(filled ? kOverDecor : kFill);
    p.drawRoundedRect(box, 2, 2);
    // Pen and brush are set here for the glyph, which therefore sets no colours of its own: black
    // on a white badge, white on a filled one.
    p.setPen(QPen(filled ? kFill : kOutline, 1.2));
    p.setBrush(Qt::NoBrush);
    // The glyph gets the box less 2.5 on each side, the square from (20, 20) to (28, 28).
    glyph(p, box.adjusted(2.5, 2.5, -2.5, -2.5));
}

void Plus(QPainter& p, const QRectF& r)
{
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void Diamond(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    // Half the width serves for the height too, so the diamond stays regular and may reach above
    // and below a flat rectangle.
    const qreal h = r.width() / 2;
    p.drawPolygon(QPolygonF({c + QPointF(0, -h), c + QPointF(h, 0), c + QPointF(0, h), c + QPointF(-h, 0)}));
}

// A 2 x 2 block of tiles.
void Tiles(QPainter& p, const QRectF& r)
{
    p.drawRect(r);
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

// Bricks laid in a running bond: the laying taken over.
void Bricks(QPainter& p, const QRectF& r)
{
    p.drawRect(r);
    // Three courses; the upright joint lies at two thirds of the width in the outer ones and at
    // one third in the middle one, so no joint continues into the next course.
    const qreal third = r.height() / 3;
    for (int row = 1; row < 3; ++row)
        p.drawLine(QPointF(r.left(), r.top() + row * third), QPointF(r.right(), r.top() + row * third));
    for (int row = 0; row < 3; ++row) {
        const qreal x = row % 2 ? r.left() + r.width() / 3 : r.left() + 2 * r.width() / 3;
        p.drawLine(QPointF(x, r.top() + row * third), QPointF(x, r.top() + (row + 1) * third));
    }
}

void Polygon(QPainter& p, const QRectF& r)
{
    // Five corners with uneven insets, so that the outline does not read as a plain rectangle.
    p.drawPolygon(QPolygonF({r.topLeft(), QPointF(r.right(), r.top() + 2), r.bottomRight(),
                             QPointF(r.left() + 3, r.bottom()), QPointF(r.left(), r.center().y())}));
}

// The decor's diamond in the left half with the action's sign in the right.
void DecorWith(QPainter& p, const QRectF& r, const std::function<void(QPainter&, const QRectF&)>& sign)
{
    // From the badge's 8 x 8 square the diamond gets a strip 5 wide and spans x = 20 to 25, y =
    // 21.5 to 26.5.
    Diamond(p, QRectF(r.left(), r.top(), 5, r.height()).adjusted(0, 2, 0, -2));
    // The sign is left with x = 26 to 28 and y = 21 to 27, only 2 wide and 6 high, so a sign has
    // to stay readable when squeezed that narrow.
    sign(p, QRectF(r.left() + 5, r.top(), r.width() - 5, r.height()).adjusted(1, 1, 0, -1));
}

void Cross(QPainter& p, const QRectF& r)
{
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void Turn(QPainter& p, const QRectF& r)
{
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this one
    // starts at 30 degrees and leaves a quarter of the turn open. The upright stroke at the right
    // edge hints at the arrowhead.
    p.drawArc(r, 30 * 16, 270 * 16);
    p.drawLine(QPointF(r.right(), r.top()), QPointF(r.right(), r.center().y() - 1));
}

void RightArrow(QPainter& p, const QRectF& r)
{
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.drawLine(QPointF(r.right() - 2, r.center().y() - 2), QPointF(r.right(), r.center().y()));
    p.drawLine(QPointF(r.right() - 2, r.center().y() + 2), QPointF(r.right(), r.center().y()));
}

void Dot(QPainter& p, const QRectF& r) { p.drawEllipse(r.center(), 1.2, 1.2); }

void Segment(QPainter& p, const QRectF& r) { p.drawLine(r.bottomLeft(), r.topRight()); }

// The magnifier of the zoom window with a dashed frame in its lens.
void DrawMagnifier(QPainter& p)
{
    // The handle goes first, so that the filled lens covers its inner end. It starts about 8.5
    // from the lens's centre, just at the rim.
    p.setPen(QPen(kOutline, 4));
    p.drawLine(QPointF(17, 17), QPointF(28, 28));
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(kFill);
    // The lens's centre is the hot spot that Drawings() gives this cursor.
    p.drawEllipse(QPointF(11, 11), 8.5, 8.5);
    p.setPen(QPen(kOutline, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(7.5, 7.5, 7, 7));
}

// The laying angle: a fixed leg, a turned leg and the arc between them.
void DrawAngleMark(QPainter& p)
{
    p.setPen(QPen(kOutline, 1.2));
    p.drawLine(QPointF(19, 27), QPointF(30, 27));
    p.drawLine(QPointF(19, 27), QPointF(28, 18));
    // The arc's box is centred on the legs' common point (19, 27) with radius 6, and 45 degrees is
    // the slope of the turned leg, 9 across and 9 up. Changing a leg means changing the arc.
    p.drawArc(QRectF(13, 21, 12, 12), 0, 45 * 16);
}

// The laying origin: a filled square where the first tile starts.
void DrawOriginMark(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(140, 150, 0));
    // Right of and below the crosshair's centre, clear of its arms and their halo.
    p.drawRect(QRectF(17.5, 17.5, 8, 8));
}

void DrawVertexMark(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kFill);
    // Fits into the gap of the crosshair, which is free from 12 to 18.
    p.drawRect(QRectF(12.5, 12.5, 5, 5));
}

void DrawEdgeMark(QPainter& p)
{
    for (const auto& [pen, width] : {std::pair(kFill, 4.0), std::pair(kOutline, 2.0)}) {
        p.setPen(QPen(pen, width));
        // The line's midpoint is (15, 15), so the edge passes through the hot spot.
        p.drawLine(QPointF(20, 8), QPointF(10, 22));
    }
}

// A hand seen from its palm: open with spread fingers, or closed to drag.
void DrawHand(QPainter& p, bool closed)
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8, 14, 16, 13), 4, 4);
    const qreal fingerTop = closed ? 11 : 4;
    // Each finger ends at y = 16, two pixels inside the palm, whatever its top. The outer two
    // start 2 lower: at 6 against 4 when open, at 13 against 11 when closed.
    for (int i = 0; i < 4; ++i)
        hand.addRoundedRect(QRectF(9 + i * 3.8, fingerTop + (i == 0 || i == 3 ? 2 : 0), 3.4,
                                   16 - fingerTop + (i == 0 || i == 3 ? -2 : 0)),
                            1.7, 1.7);
    if (!closed)
        hand.addRoundedRect(QRectF(3, 15, 7, 3.4), 1.7, 1.7);
    // With the default odd-even rule the overlaps of fingers and palm would count as holes. Filled
    // by winding and then simplified, the parts become one shape with a single outline.
    hand.setFillRule(Qt::WindingFill);
    Outlined(p, hand.simplified());
}

// One cursor to write: the id becomes the file's name, so it must be unique in the table, and draw
// paints onto an empty canvas.
struct CursorDrawing
{
    int id;
    QPoint hotSpot;
    std::function<void(QPainter&)> draw;
};

// An arrow with a badge: the hot spot is the arrow's tip.
CursorDrawing ArrowWithBadge(int id, bool filled, std::function<void(QPainter&, const QRectF&)> glyph)
{
    // The glyph is moved into the function, which is called long after this one has returned.
    return {id, kArrowTip, [filled, glyph = std::move(glyph)](QPainter& p) {
                DrawArrow(p);
                DrawBadge(p, filled, glyph);
            }};
}

// Both cursors of a decor mode: elsewhere (outlined badge) and over a decor
// (filled badge).
std::vector<CursorDrawing> DecorPair(int elsewhereId, int overId,
                                     const std::function<void(QPainter&, const QRectF&)>& sign)
{
    // Takes a copy of the sign; a reference would dangle, as the signs passed in are temporaries.
    const auto glyph = [sign](QPainter& p, const QRectF& r) { DecorWith(p, r, sign); };
    return {ArrowWithBadge(elsewhereId, false, glyph), ArrowWithBadge(overId, true, glyph)};
}

std::vector<CursorDrawing> Drawings()
{
    std::vector<CursorDrawing> drawings{
        {158, QPoint(11, 11), DrawMagnifier},
        {159, kCentre, [](QPainter& p) {
             DrawFourWayArrow(p);
             DrawBadge(p, false, Plus);
         }},
        {160, kCentre, [](QPainter& p) {
             DrawCrosshair(p);
             DrawAngleMark(p);
         }},
        {161, kCentre, [](QPainter& p) {
             DrawCrosshair(p);
             DrawOriginMark(p);
         }},
        {162, kCentre, DrawFourWayArrow},
        ArrowWithBadge(197, false, Tiles),
        {201, kCentre, [](QPainter& p) { DrawDoubleArrow(p, {1, 0}); }},
        {202, kCentre, [](QPainter& p) {
             DrawCrosshair(p);
             DrawVertexMark(p);
         }},
        ArrowWithBadge(203, false, Polygon),
        {204, kCentre, [](QPainter& p) { DrawDoubleArrow(p, {0, 1}); }},
        {208, kCentre, [](QPainter& p) {
             // The edge comes first and the crosshair is shortened to 6, so that the cross stays
             // visible on top and the edge shows beyond it.
             DrawEdgeMark(p);
             DrawCrosshair(p, 6);
         }},
        ArrowWithBadge(242, false, Bricks),
        {264, kCentre, [](QPainter& p) { DrawHand(p, false); }},
        {265, kCentre, [](QPainter& p) { DrawHand(p, true); }},
    };
    const std::vector<std::vector<CursorDrawing>> decorPairs{
        DecorPair(246, 258, [](QPainter&, const QRectF&) {}),
        DecorPair(339, 340, Segment),
        DecorPair(247, 262, Cross),
        DecorPair(253, 263, Turn),
        DecorPair(255, 261, Dot),
        DecorPair(254, 260, RightArrow),
        DecorPair(256, 259, Plus),
    };
    for (const auto& pair : decorPairs)
        drawings.insert(drawings.end(), pair.begin(), pair.end());
    return drawings;
}

} // namespace

bool DrawViewCursors(const QString& folder)
{
    const QDir cursors(QDir(folder).filePath(QStringLiteral("cursors")));
    // Makes the missing parent folders as well; without a folder nothing is drawn.
    if (!cursors.exists() && !QDir().mkpath(cursors.path()))
        return false;
    bool ok = true;
    for (const CursorDrawing& drawing : Drawings()) {
        QImage image(kSize, kSize, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawing.draw(p);
        // The painter has to let go of the image before its texts are set and it is saved.
        p.end();
        image.setText(QStringLiteral("HotSpotX"), QString::number(drawing.hotSpot.x()));
        image.setText(QStringLiteral("HotSpotY"), QString::number(drawing.hotSpot.y()));
        // The save stands before "&& ok", so one failure does not keep the remaining cursors from
        // being written.
        ok = image.save(cursors.filePath(QStringLiteral("%1.png").arg(drawing.id)), "PNG") && ok;
    }
    return ok;
}
