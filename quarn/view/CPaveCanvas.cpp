#include "CPaveCanvas.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "laying/LayingPlan.h"
#include "PictureBands.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

CPaveCanvas::CPaveCanvas(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPaveCanvas::~CPaveCanvas() { FreeAreas(); }

CTileArea* CPaveCanvas::Current() const
{
    if (m_polygonCopy)
        return m_polygonCopy.get();
    return m_rectCopy.get();
}

bool CPaveCanvas::SetArea(const CTileArea* area, IEngineHost& host)
{
    if (!area)
        return false;
    FreeAreas();
    CTileArea* copy = nullptr;
    if (area->type == CTileArea::kPolygon) {
        m_polygonCopy = std::make_unique<CPolygonTileArea>(host);
        m_polygonCopy->CopyFrom(static_cast<const CPolygonTileArea&>(*area));
        copy = m_polygonCopy.get();
    } else {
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

// The tiles' outlines over a part of the area's bounding box (picture
// coordinates) at 1 pixel per millimetre, black on white as the view draws
// them without textures; only the tiles reaching into the part are laid.
QImage OutlinesOver(CTileArea& area, const QRect& part)
{
    QImage picture(part.size(), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setClipRect(picture.rect());
    painter.translate(-(area.boundRect.TopLeft() + part.topLeft()));
    area.LayTiles(&painter);
    return picture;
}

} // namespace

void CPaveCanvas::Relay()
{
    m_outlineSize = QSize();
    m_shownLaying = QImage();
    m_shownLayingOf.reset();
    CTileArea* area = Current();
    if (!area)
        return;
    area->LayTiles(nullptr);
    if (area->layingPlan || !area->isTiled)
        return;
    const QSize size(area->boundRect.Width(), area->boundRect.Height());
    if (size.isEmpty())
        return;
    // A lattice too large is refused here, with its message, rather than in
    // a paint; the area then shows unlaid.
    OutlinesOver(*area, QRect(0, 0, 1, 1));
    m_outlineSize = size;
}

QSize CPaveCanvas::PictureSize() const
{
    const CTileArea* area = Current();
    if (area && area->layingPlan)
        return area->layingPlan->Size();
    return m_outlineSize;
}

// The laying scaled to the fitted size, kept for the part of it that the
// canvas shows and a canvas's width and height around it, so that a drag
// redraws from it; at full zoom a large floor is never made whole.
void CPaveCanvas::UpdateShownLaying(const std::shared_ptr<const LayingPlan>& plan,
                                    const std::function<QImage(const QRect&)>& render)
{
    const QRect scaled(QPoint(), m_fit.dest);
    const QRect needed = rect().translated(-m_fit.offset) & scaled;
    if (!m_shownLaying.isNull() && m_shownLayingOf == plan && m_shownLayingScale == m_fit.dest
        && m_shownLayingPart.contains(needed))
        return;
    m_shownLayingPart = needed.adjusted(-width(), -height(), width(), height()) & scaled;
    m_shownLaying = QImage(m_shownLayingPart.size(), QImage::Format_ARGB32_Premultiplied);
    m_shownLayingOf = plan;
    m_shownLayingScale = m_fit.dest;
    if (m_shownLaying.isNull())
        return;
    // Transparent where the laying does not reach, as the canvas showed
    // its background there.
    m_shownLaying.fill(Qt::transparent);
    QPainter painter(&m_shownLaying);
    DrawSmoothInBands(painter, QRectF(-m_shownLayingPart.topLeft(), m_fit.dest), PictureSize(), render);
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
    m_shownLaying = QImage();
    m_shownLayingOf.reset();
}

void CPaveCanvas::RebuildOutline()
{
    m_areaOutline.clear();
    CTileArea* area = Current();
    if (!area || m_fit.picture.isEmpty())
        return;
    area->PrepareOutline();
    const std::vector<QPoint>& outline = area->workOutline;
    if (outline.empty())
        return;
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
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect());
    QPainterPath outline;
    outline.addPolygon(m_areaOutline);
    outline.setFillRule(Qt::OddEvenFill);
    painter.setClipPath(outline, Qt::IntersectClip);
    if (const std::shared_ptr<const LayingPlan> plan = area->layingPlan)
        UpdateShownLaying(plan, [&laying = *plan](const QRect& part) { return laying.Render(part); });
    else
        UpdateShownLaying(nullptr, [area](const QRect& part) { return OutlinesOver(*area, part); });
    painter.drawImage(m_fit.offset + m_shownLayingPart.topLeft(), m_shownLaying);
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
