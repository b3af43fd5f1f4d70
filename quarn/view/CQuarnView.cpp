#include "CQuarnView.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "doc/CQuarnDoc.h"
#include "environment/CHLine.h"

#include <QContextMenuEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

CQuarnView* g_view = nullptr;

} // namespace

CQuarnView::CQuarnView(CQuarnDoc* document, std::function<void()> onFirstFocus, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(document)
{
    setObjectName(QStringLiteral("designView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    g_view = this;
    if (onFirstFocus)
        QTimer::singleShot(0, this, std::move(onFirstFocus));
    SyncScrollBars();
    if (m_doc)
        OnInitialUpdate();
}

CQuarnView::~CQuarnView()
{
    // Nothing may reach the view through a pointer it leaves behind.
    if (g_view == this)
        g_view = nullptr;
    if (m_doc && m_doc->View() == static_cast<IDocumentView*>(this))
        m_doc->SetView(nullptr);
}

CQuarnView* CQuarnView::Current() { return g_view; }

void CQuarnView::OnInitialUpdate()
{
    if (!m_doc)
        return;
    m_inputPolygon = std::make_unique<CPolygonTileArea>(*m_doc);
    m_inputRect = std::make_unique<CRectTileArea>(*m_doc);
    m_inputHLine = std::make_unique<CHLine>();
    m_perpPreviewShown = false;
    m_patternDesign = false;
    m_doc->SetView(this);
    CreateDrawingObjects(false);
    m_doc->m_viewWindowRect = QRect(mapToGlobal(QPoint(0, 0)), size());
    m_doc->UpdateSnapThreshold();
    m_doc->Frame().ShowMargins(MarginX(), MarginY());
}

// ---- Mapping and zoom ----

QSize CQuarnView::TrueClientSize() const
{
    QSize size = viewport()->size();
    if (verticalScrollBar()->isVisible())
        size.rwidth() += verticalScrollBar()->width();
    if (horizontalScrollBar()->isVisible())
        size.rheight() += horizontalScrollBar()->height();
    return size;
}

void CQuarnView::SyncScrollBars()
{
    m_syncingScrollBars = true;
    m_transform.client = viewport()->size().expandedTo(QSize(1, 1));
    m_transform.ScrollTo(m_transform.scroll);
    const QSize range = m_transform.ScrollRange();
    horizontalScrollBar()->setRange(0, range.width());
    verticalScrollBar()->setRange(0, range.height());
    horizontalScrollBar()->setPageStep(std::max(1, m_transform.pageStep.width()));
    verticalScrollBar()->setPageStep(std::max(1, m_transform.pageStep.height()));
    horizontalScrollBar()->setSingleStep(std::max(1, m_transform.lineStep.width()));
    verticalScrollBar()->setSingleStep(std::max(1, m_transform.lineStep.height()));
    horizontalScrollBar()->setValue(m_transform.scroll.x());
    verticalScrollBar()->setValue(m_transform.scroll.y());
    m_syncingScrollBars = false;
}

void CQuarnView::AfterZoom()
{
    SyncScrollBars();
    if (m_doc)
        m_doc->UpdateSnapThreshold();
    Redraw();
}

void CQuarnView::Redraw()
{
    m_sceneDirty = true;
    viewport()->update();
}

void CQuarnView::SetWorkspaceSize(int32_t width, int32_t height)
{
    m_transform.SetWorkspaceSize(width, height);
    SyncScrollBars();
    Redraw();
}

void CQuarnView::ZoomAll()
{
    m_transform.ZoomAll(TrueClientSize());
    AfterZoom();
}

void CQuarnView::ZoomIn(float factor, std::optional<QPoint> point)
{
    m_transform.ZoomIn(factor, point);
    AfterZoom();
}

void CQuarnView::ZoomOut(float factor, std::optional<QPoint> point)
{
    m_transform.ZoomOut(factor, point);
    AfterZoom();
}

void CQuarnView::ZoomToRect(QPoint corner1, QPoint corner2)
{
    m_transform.ZoomToRect(corner1, corner2);
    AfterZoom();
}

void CQuarnView::CenterOnLogicalPoint(QPoint point)
{
    m_transform.CenterOnLogicalPoint(point);
    SyncScrollBars();
    Redraw();
}

void CQuarnView::LogicalToDevice(QPoint* points, int32_t count) const
{
    for (int32_t i = 0; i < count; ++i)
        points[i] = m_transform.LogicalToDevice(points[i]);
}

void CQuarnView::UpdatePickPen(int32_t width)
{
    // The width comes in model units; the painter's mapping scales it.
    m_drawing.pickPen.setWidth(width);
}

void CQuarnView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    SyncScrollBars();
    if (m_doc)
        m_doc->m_viewWindowRect = QRect(mapToGlobal(QPoint(0, 0)), size());
    Redraw();
}

void CQuarnView::scrollContentsBy(int, int)
{
    if (m_syncingScrollBars)
        return;
    m_transform.ScrollTo(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    Redraw();
}

void CQuarnView::contextMenuEvent(QContextMenuEvent* event)
{
    // Context menus come from the right button's press, never from here.
    event->accept();
}

// ---- Modes ----

void CQuarnView::ShowModeCursor()
{
    if (m_busy) {
        viewport()->setCursor(Qt::WaitCursor);
        return;
    }
    switch (m_modes.editMode) {
    case EDIT_AREA_INPUT:
    case EDIT_OPENING_INPUT:
    case EDIT_WALL_OUTLINE:
    case EDIT_MEASURE:
        viewport()->setCursor(Qt::CrossCursor);
        break;
    case EDIT_PAN:
        viewport()->setCursor(Qt::OpenHandCursor);
        break;
    default:
        viewport()->setCursor(Qt::ArrowCursor);
        break;
    }
}

void CQuarnView::SetBusy(bool busy)
{
    m_busy = busy;
    ShowModeCursor();
}

void CQuarnView::ResetWallDrawing()
{
    m_wallOutlineInput = 0;
    m_modes.inputActive = false;
}

void CQuarnView::BeginWallDrawing()
{
    m_wallOutlineInput = 1;
    m_modes.editMode = EDIT_WALL_OUTLINE;
    m_modes.inputActive = false;
    ShowModeCursor();
}

void CQuarnView::ResetInputAreas()
{
    m_modes.inputActive = false;
    if (m_doc) {
        m_inputPolygon = std::make_unique<CPolygonTileArea>(*m_doc);
        m_inputRect = std::make_unique<CRectTileArea>(*m_doc);
    }
    // The helper-line preview goes with the next full paint.
    m_hlinePreviewShown = false;
    m_inputHLine = std::make_unique<CHLine>();
    m_perpPreviewShown = false;
    m_rubberBandShown = false;
    m_decorPicked = false;
    m_inputFeedback.Clear();
}

void CQuarnView::OnSelectArea()
{
    bool leavingShape = false;
    if (!m_modes.ReturnToSelect(leavingShape))
        return;
    if (leavingShape && m_doc) {
        for (CTileArea* area : m_doc->TileAreas())
            m_doc->m_tileAreas.BuildAreaRegion(area);
        m_doc->RebuildSnapPoints();
        m_doc->RebuildMidpoints();
    }
    ShowModeCursor();
    ResetInputAreas();
    m_inputXActive = m_inputYActive = m_inputAngleActive = m_inputLengthActive = false;
    Redraw();
}

void CQuarnView::RestoreAfterZoomWindow()
{
    if (m_modes.EndZoomWindow()) {
        OnSelectArea();
        return;
    }
    ShowModeCursor();
    Redraw();
}

void CQuarnView::EndCapturedDrag()
{
    if (m_modes.editMode == EDIT_PAN || m_modes.editMode == EDIT_ZOOM_WINDOW)
        OnSelectArea();
}

void CQuarnView::DeselectAll()
{
    OnSelectArea();
    if (m_doc) {
        m_doc->m_tileAreas.ClearSelection();
        m_doc->m_paveEnv.hlines.DeselectHLines();
        m_doc->m_patternEnv.hlines.DeselectHLines();
        m_doc->m_pSelectedOpening = nullptr;
    }
    Redraw();
}

void CQuarnView::SelectAllAreas()
{
    if (!m_doc)
        return;
    m_doc->m_tileAreas.SelectAll();
    if (m_doc->m_tileAreas.hasSelection) {
        m_doc->m_paveEnv.hlines.DeselectHLines();
        m_doc->m_pSelectedOpening = nullptr;
    }
}
