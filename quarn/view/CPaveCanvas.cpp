/*
 * Keeps a private laid copy of a tile area and paints it fitted into the widget. SetArea makes the
 * copy, Relay lays it and settles whether a laying picture or tile outlines are shown, and
 * FitToArea turns the resulting size into the scale and offset held in m_fit. Zooming and dragging
 * change m_fit as well. Each such change is followed by RebuildOutline, because paintEvent clips
 * to the canvas-pixel outline it leaves behind.
 */
#include "CPaveCanvas.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "plan/LayingPlan.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

CPaveCanvas::CPaveCanvas(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase an opaque widget, so paintEvent has to fill its whole rectangle before any
    // early return.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPaveCanvas::~CPaveCanvas() { FreeAreas(); }

CTileArea* CPaveCanvas::Current() const
{
    // At most one copy exists, since SetArea frees both before it makes one.
    if (m_polygonCopy)
        return m_polygonCopy.get();
    return m_rectCopy.get();
}

bool CPaveCanvas::SetArea(const CTileArea* area, TileAreaRoles host, LayingRoles laying)
{
    // A null area leaves the copy shown so far untouched.
    if (!area)
        return false;
    // The old copy dies here, before the source is read, so the area passed in must not be this
    // canvas's own WorkingCopy.
    FreeAreas();
    // Has to be set before Relay, which dereferences it.
    m_laying.emplace(laying);
    CTileArea* copy = nullptr;
    if (area->type == CTileArea::kPolygon) {
        m_polygonCopy = std::make_unique<CPolygonTileArea>(host);
        m_polygonCopy->CopyFrom(static_cast<const CPolygonTileArea&>(*area));
        copy = m_polygonCopy.get();
    } else {
        // Any type other than kPolygon is cast to a rectangle area, so a further area type needs
        // its own branch here.
        m_rectCopy = std::make_unique<CRectTileArea>(host);
        m_rectCopy->CopyFrom(static_cast<const CRectTileArea&>(*area));
        copy = m_rectCopy.get();
    }
    copy->OnShapeChanged();
    copy->askInvalidDecors = false;
    Relay();
    FitToArea();
    return m_fit.minScale < 1.0f;
}

namespace {

// Lays the outlines of the tiles over one millimetre of the area's corner,
// into a picture of a pixel: the lattice's size is checked as for any
// laying, the walk covers the tiles there only.
void LayOutlinesOverTheCorner(CTileArea& area, LayingRoles laying)
{
    QImage picture(1, 1, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setClipRect(picture.rect());
    painter.translate(-area.boundRect.TopLeft());
    area.LayTiles(laying, &painter);
}

} // namespace

void CPaveCanvas::Relay()
{
    // Cleared first, so that every early return below leaves no outline size from the previous
    // laying.
    m_outlineSize = QSize();
    CTileArea* area = Current();
    if (!area)
        return;
    area->LayTiles(*m_laying, nullptr);
    if (area->layingPlan || !area->isTiled)
        return;
    const QSize size(area->boundRect.Width(), area->boundRect.Height());
    if (size.isEmpty())
        return;
    // A lattice too large is refused here, with its message, rather than in
    // a paint; the area then shows unlaid.
    LayOutlinesOverTheCorner(*area, *m_laying);
    // Assigned last: should the trial laying leave by an exception, the size stays empty and
    // paintEvent stops after the background.
    m_outlineSize = size;
}

QSize CPaveCanvas::PictureSize() const
{
    const CTileArea* area = Current();
    if (area && area->layingPlan)
        return area->layingPlan->Size();
    return m_outlineSize;
}

void CPaveCanvas::FitToArea()
{
    m_fit.Fit(size(), PictureSize());
    RebuildOutline();
    update();
}

void CPaveCanvas::SetZoom(int position)
{
    m_fit.SetZoom(position);
    RebuildOutline();
    update();
}

void CPaveCanvas::FreeAreas()
{
    for (CTileArea* area : {static_cast<CTileArea*>(m_rectCopy.get()), static_cast<CTileArea*>(m_polygonCopy.get())}) {
        if (!area)
            continue;
        area->ReleaseLayingPlan();
        area->RemoveAllDecors();
        area->ReleaseTiles();
    }
    m_rectCopy.reset();
    m_polygonCopy.reset();
    m_areaOutline.clear();
    m_outlineSize = QSize();
}

void CPaveCanvas::RebuildOutline()
{
    m_areaOutline.clear();
    CTileArea* area = Current();
    if (!area || m_fit.picture.isEmpty())
        return;
    // Fills workOutline, which is read right below.
    area->PrepareOutline();
    const std::vector<QPoint>& outline = area->workOutline;
    if (outline.empty())
        return;
    // The outline's own least x and y become its origin: x values from 200 to 500 go into ToCanvas
    // as 0 to 300.
    int left = outline.front().x();
    int top = outline.front().y();
    for (const QPoint& point : outline) {
        left = std::min(left, point.x());
        top = std::min(top, point.y());
    }
    for (const QPoint& point : outline)
        m_areaOutline << m_fit.ToCanvas(point.x() - left, point.y() - top);
}

void CPaveCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background.isValid() ? m_background : palette().color(QPalette::Base));
    CTileArea* area = Current();
    if (!area || PictureSize().isEmpty() || m_areaOutline.isEmpty())
        return;
    painter.setClipRect(rect());
    QPainterPath outline;
    outline.addPolygon(m_areaOutline);
    outline.setFillRule(Qt::OddEvenFill);
    painter.setClipPath(outline, Qt::IntersectClip);
    // Plan units onto the canvas: the copy's bounding box at the fitted
    // rectangle. The laying is drawn as the view draws it at this zoom, so
    // a paint costs what the canvas shows, not the area's lattice.
    const QSize picture = PictureSize();
    // The painter applies these steps to a point in reverse order: less the box corner, scaled,
    // then moved by the offset. With a box 2000 wide shown 500 wide the scale is 0.25, so a point
    // 400 right of the corner lands 100 pixels right of the offset. The double casts keep 500 /
    // 2000 from becoming 0.
    painter.translate(m_fit.offset);
    painter.scale(double(m_fit.dest.width()) / picture.width(), double(m_fit.dest.height()) / picture.height());
    painter.translate(-area->boundRect.TopLeft());
    if (!area->layingPlan)
        painter.fillRect(QRect(area->boundRect.TopLeft(), picture), Qt::white);
    area->DrawShownLaying(painter, *m_laying);
}

void CPaveCanvas::mousePressEvent(QMouseEvent* event)
{
    if (!(m_fit.minScale < 1.0f))
        return;
    m_dragStart = event->position().toPoint();
    m_dragOrigin = m_fit.offset;
    m_dragging = true;
}

void CPaveCanvas::DragTo(QPoint mouse)
{
    // Counted from the press, not from the last move, so steps cannot add up errors. Pressed at
    // (100, 100) with offset (-50, -50), the mouse at (130, 90) gives (-20, -60).
    m_fit.offset = m_dragOrigin + (mouse - m_dragStart);
    RebuildOutline();
    update();
}

void CPaveCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && m_fit.minScale < 1.0f)
        DragTo(event->position().toPoint());
}

void CPaveCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || !(m_fit.minScale < 1.0f))
        return;
    DragTo(event->position().toPoint());
    m_dragging = false;
}
