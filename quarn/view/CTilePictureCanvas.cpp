/*
 * Paints a tile's picture clipped to its outline and starts the drag that carries the tile to the
 * design view. SetTile works out the outline in control coordinates and painting only reads it, so
 * after a resize the picture is centred again only by another SetTile. A left press stores the
 * drag kind in the current view, a move beyond the start distance runs the drag, and whichever of
 * move or release ends it sets the kind back to 0 and restores the cursor.
 */
#include "CTilePictureCanvas.h"

#include "CQuarnView.h"
#include "TileDragData.h"
#include "tile/CAreaTile.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

QPalette::ColorRole CTilePictureCanvas::BackgroundRole(int theme)
{
    return theme == 0 || theme == 1 || theme == 5 ? QPalette::Button : QPalette::Base;
}

void CTilePictureCanvas::SetTile(const CAreaTile* tile)
{
    m_tile = tile;
    m_outline.clear();
    if (!tile)
        return;
    // A picture larger than the control gets negative offsets and is clipped.
    m_picturePosition = QPoint((width() - tile->PreviewWidth()) / 2, (height() - tile->PreviewHeight()) / 2);
    // A control 200 wide and a preview 120 wide give an offset of 40, so an outline point at x 10
    // is kept as 50.
    for (const QPoint& point : tile->PreviewOutline())
        m_outline << point + m_picturePosition;
    // drawPolyline does not join the last point to the first, so the first is repeated; front()
    // needs a non-empty polygon.
    if (!m_outline.isEmpty())
        m_outline << m_outline.front();
}

void CTilePictureCanvas::ClearBackground()
{
    repaint(); // the paint starts with the background, by the same rule
}

void CTilePictureCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(BackgroundRole(m_theme)));
    if (!m_tile || m_outline.isEmpty())
        return;
    QPainterPath clip;
    clip.addPolygon(m_outline);
    clip.setFillRule(Qt::OddEvenFill);
    const QImage& picture = m_tile->LoadedPicture();
    if (!picture.isNull()) {
        // The clip must end before the outline is drawn, or it would cut off the outer part of the
        // line.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipPath(clip);
        painter.drawImage(QRect(m_picturePosition, QSize(m_tile->PreviewWidth(), m_tile->PreviewHeight())), picture);
        painter.restore();
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.drawPolyline(m_outline);
}

void CTilePictureCanvas::mouseDoubleClickEvent(QMouseEvent*)
{
    if (m_tile)
        emit TileDoubleClicked();
}

void CTilePictureCanvas::mousePressEvent(QMouseEvent* event)
{
    CQuarnView* view = CQuarnView::Current();
    if (event->button() != Qt::LeftButton || !m_tile || !view || !view->CanStartTileDrag())
        return;
    // mouseMoveEvent measures the way from here to tell a drag from a click.
    m_pressPosition = event->position().toPoint();
    // Exactly Ctrl held: the tile becomes the secondary tile.
    view->SetTileDragKind(event->modifiers() == Qt::ControlModifier ? 2 : 1);
    view->ShowModeCursor();
    setCursor(view->viewport()->cursor());
}

void CTilePictureCanvas::mouseMoveEvent(QMouseEvent* event)
{
    CQuarnView* view = CQuarnView::Current();
    // The distance is across plus down: with a start distance of 10, a move of 6 and 4 is just
    // enough.
    if (!m_tile || !view || !view->IsTileDragging()
        || (event->position().toPoint() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    TileDragData data;
    data.key = {m_tile->title, m_tile->supplyNumber, m_tile->pixelWidth, m_tile->pixelHeight};
    data.kind = view->TileDragKind();
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data, hence release(); Qt deletes the drag object
    // itself once it is over.
    drag->setMimeData(data.ToMimeData().release());
    drag->setDragCursor(view->viewport()->cursor().pixmap(), Qt::CopyAction);
    // The view's drop takes the tile while the drag runs.
    drag->exec(Qt::CopyAction);
    // exec returns after a drop and after a cancelled drag alike, so this one reset serves both.
    view->SetTileDragKind(0);
    view->ShowModeCursor();
    unsetCursor();
}

void CTilePictureCanvas::mouseReleaseEvent(QMouseEvent*)
{
    // Released over the picture itself: nothing is dropped.
    CQuarnView* view = CQuarnView::Current();
    if (!view || !view->IsTileDragging())
        return;
    view->SetTileDragKind(0);
    view->ShowModeCursor();
    unsetCursor();
}
