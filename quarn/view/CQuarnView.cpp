/*
 * Ties the view's transform, edit mode, cursor and scratch input objects to an optional document.
 * Zoom commands change the transform and then pass through AfterZoom, while movements of the
 * scroll bars come back through scrollContentsBy. Mode changes made here end in ShowModeCursor,
 * which also switches the active tool. Redraw only marks the scene as out of date and leaves the
 * drawing to the next paint. Methods that can run without a document test m_doc first.
 */
#include "CQuarnView.h"
#include "modes/DecorTool.h"
#include "modes/EditToolSet.h"
#include "modes/ShapeTool.h"
#include "modes/WallOutlineTool.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentAutoSave.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/ICoordinateBars.h"
#include "doc/IPatternBar.h"
#include "doc/ITilePanel.h"
#include "environment/CHLine.h"
#include "pattern/CPattern.h"

#include <QContextMenuEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

// Set by the constructor; the destructor clears it only if it still names the view being
// destroyed, so a view made later stays registered.
CQuarnView* g_view = nullptr;

} // namespace

// The tools receive the view while it is still being built. m_tools is declared after m_modes,
// m_steps and m_hooks, so these exist before the tools and outlive them; keep that order of the
// members.
CQuarnView::CQuarnView(CQuarnDoc* document, IViewStartUp* startUp, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(document), m_startUp(startUp), m_tools(std::make_unique<EditToolSet>(*this))
{
    setObjectName(QStringLiteral("designView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive without a button held (snapping, previews, cursors), and
    // tiles dragged from the tile panel drop here.
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    g_view = this;
    // The frame gives its view the focus as the event loop starts. A window
    // that is not shown yet (host-macro mode) gets no focus event, so the
    // start-up is finished directly; it runs once either way.
    if (m_startUp) {
        // The zero timer fires only once the event loop runs. With the view as its context, the
        // call is dropped if the view is destroyed first.
        QTimer::singleShot(0, this, [this] {
            setFocus();
            OnFirstFocus();
        });
    }
    SyncScrollBars();
    if (m_doc)
        OnInitialUpdate();
}

CQuarnView::~CQuarnView()
{
    // Nothing may reach the view through a pointer it leaves behind.
    if (g_view == this)
        g_view = nullptr;
    // Only the view's own registration is removed. The document is used here and below, so it must
    // outlive the view.
    if (m_doc && m_doc->View() == static_cast<IDocumentView*>(this))
        m_doc->SetView(nullptr);
    // The program ends in order: no copy is left to offer at the next start.
    if (m_doc)
        m_doc->AutoSaving().DeleteAutoSaveFiles();
}

CQuarnView* CQuarnView::Current() { return g_view; }

// std::as_const picks the document's const accessors, so reading cannot hand out a part that may
// be changed. These five need a document: call them only where m_doc is known to be set.
const ProjectContent& CQuarnView::Project() const { return std::as_const(*m_doc).Project(); }
const CQuarnSettings& CQuarnView::Settings() const { return std::as_const(*m_doc).Settings(); }
const DocumentDatabases& CQuarnView::Databases() const { return std::as_const(*m_doc).Databases(); }
const DocumentCatalogue& CQuarnView::Catalogue() const { return std::as_const(*m_doc).Catalogue(); }
const DocumentViewState& CQuarnView::ViewState() const { return std::as_const(*m_doc).ViewState(); }

void CQuarnView::OnInitialUpdate()
{
    if (!m_doc)
        return;
    // The scratch objects of the previous project are destroyed here, so pointers obtained from
    // InputPolygon or InputRect do not survive this call. The same holds for ResetInputAreas.
    m_steps.inputPolygon = std::make_unique<CPolygonTileArea>(*m_doc);
    m_steps.inputRect = std::make_unique<CRectTileArea>(*m_doc);
    m_steps.inputHLine = std::make_unique<CHLine>();
    m_overlays.Hide(OverlaySlot::PerpendicularPreview);
    m_patternDesign = false;
    m_doc->Frame().patternBar->ShowPatternBar(false);
    m_doc->SetView(this);
    CreateDrawingObjects(false);
    RememberWindowRect();
    m_doc->Frame().tilePanel->ShowTilePanel(Settings().display.tileList);
    m_doc->Frame().tilePanel->PlaceTilePanel(0);
    m_doc->UpdateSnapThreshold();
    m_doc->Frame().coordinateBars->ShowMargins(MarginX(), MarginY());
}

void CQuarnView::RememberWindowRect()
{
    const QRect windowRect(mapToGlobal(QPoint(0, 0)), size());
    m_doc->ChangeViewState([&](DocumentViewState& state) { state.windowRect = windowRect; });
}

void CQuarnView::PlaceTilePanel(int side)
{
    if (!m_doc)
        return;
    RememberWindowRect();
    m_doc->Frame().tilePanel->PlaceTilePanel(side);
}

// ---- Mapping and zoom ----

QSize CQuarnView::TrueClientSize() const
{
    // Visible scroll bars are added back, so that ZoomAll fits the work area to the room there is
    // without them: a viewport 800 wide beside a bar of 16 counts as 816.
    QSize size = viewport()->size();
    if (verticalScrollBar()->isVisible())
        size.rwidth() += verticalScrollBar()->width();
    if (horizontalScrollBar()->isVisible())
        size.rheight() += horizontalScrollBar()->height();
    return size;
}

void CQuarnView::SyncScrollBars()
{
    // Setting ranges and values below makes the scroll bars call scrollContentsBy. While this flag
    // is set it returns at once; otherwise it would scroll the transform to bar values that are
    // only half updated.
    m_syncingScrollBars = true;
    // At least one pixel each way, so the transform never gets an empty client area from here.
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
    // Several calls before the next paint event are merged by Qt into one repaint.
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
    // Converts in place: the caller's array must hold count points and loses its logical values. A
    // count of zero changes nothing.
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
    PlaceTilePanel(0);
    Redraw();
}

void CQuarnView::moveEvent(QMoveEvent* event)
{
    QAbstractScrollArea::moveEvent(event);
    PlaceTilePanel(0);
}

void CQuarnView::scrollContentsBy(int dx, int dy)
{
    if (m_syncingScrollBars)
        return;
    // The position is taken from the bars as an absolute value, so it cannot drift from them; dx
    // and dy only tell ScrollScene how far the kept picture moves.
    m_transform.ScrollTo(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    ScrollScene(dx, dy);
}

void CQuarnView::contextMenuEvent(QContextMenuEvent* event)
{
    // Context menus come from the right button's press, never from here.
    event->accept();
}

// ---- Modes ----

void CQuarnView::LoadCursors(const ViewCursors::ResourceReader& reader)
{
    m_cursors.Load(reader);
    ShowModeCursor();
}

void CQuarnView::ShowModeCursor()
{
    // Every mode change passes here: the tool of the mode left ends its
    // gesture.
    SyncActiveTool();
    // Collected after SyncActiveTool, since ending the old tool's gesture may change the steps and
    // tool states read here.
    ViewCursors::State state;
    state.editMode = m_modes.editMode;
    state.busy = m_busy;
    state.tileDragged = m_steps.tileDragKind != 0;
    state.dynamicCopyChecked = m_modes.Check(ViewModeState::kDynamicCopyFlag);
    state.inputActive = m_modes.inputActive;
    state.shapePickKind = m_tools->Shape().PickKind();
    state.overDecorTarget = m_tools->Decor().IsOverDecor();
    state.decorPicked = m_steps.picked;
    viewport()->setCursor(m_cursors.Cursor(ViewCursors::Choose(state)));
}

bool CQuarnView::CanStartTileDrag() const
{
    if (!m_doc || !Catalogue().Tiles().Current())
        return false;
    // Select mode needs just the current catalogue tile; area input also needs a selection and an
    // active area.
    if (m_modes.editMode == EDIT_SELECT)
        return true;
    return m_modes.editMode == EDIT_AREA_INPUT && Project().tileAreas.hasSelection
           && Project().tileAreas.activeArea != nullptr;
}

void CQuarnView::SetBusy(bool busy)
{
    // A plain flag, not a counter: after two calls with true, one call with false already ends the
    // busy state.
    m_busy = busy;
    ShowModeCursor();
}

bool CQuarnView::IsTangentClick() const { return m_tools->WallOutline().IsTangentClick(); }

void CQuarnView::ResetWallDrawing()
{
    m_wallOutlineInput = 0;
    m_modes.inputActive = false;
}

void CQuarnView::BeginWallDrawing()
{
    m_wallOutlineInput = 1;
    // The mode is set before ShowModeCursor, which picks both the tool and the cursor by it.
    m_modes.editMode = EDIT_WALL_OUTLINE;
    m_modes.inputActive = false;
    ShowModeCursor();
}

void CQuarnView::ResetInputAreas()
{
    m_modes.inputActive = false;
    m_tracking = false;
    m_dragOutlines.clear();
    // Without a document the two scratch areas stay as they are, since they can only be built on
    // one; the helper line needs none.
    if (m_doc) {
        m_steps.inputPolygon = std::make_unique<CPolygonTileArea>(*m_doc);
        m_steps.inputRect = std::make_unique<CRectTileArea>(*m_doc);
    }
    m_steps.inputHLine = std::make_unique<CHLine>();
    for (const OverlaySlot slot : {OverlaySlot::HelperLinePreview, OverlaySlot::PerpendicularPreview,
                                   OverlaySlot::RubberBand, OverlaySlot::InputMarks})
        HideOverlay(slot);
    m_steps.picked = false;
}

void CQuarnView::OnSelectArea()
{
    bool leavingShape = false;
    if (!m_modes.ReturnToSelect(leavingShape))
        return;
    if (leavingShape && m_doc)
        m_doc->RebuildAreaRegions();
    // Comes before ResetInputAreas, so the tool of the mode left is deactivated while the scratch
    // objects it worked on still exist.
    ShowModeCursor();
    ResetInputAreas();
    m_inputXActive = m_inputYActive = m_inputAngleActive = m_inputLengthActive = false;
    Redraw();
}

void CQuarnView::RestoreAfterZoomWindow()
{
    // True leads to the full return to select, which drops any input. Otherwise the interrupted
    // mode goes on with its input kept, and only the cursor and the picture are refreshed.
    if (m_modes.EndZoomWindow()) {
        OnSelectArea();
        return;
    }
    ShowModeCursor();
    Redraw();
}

void CQuarnView::EndCapturedDrag()
{
    // Other modes keep their input when the capture ends.
    if (m_modes.editMode == EDIT_PAN || m_modes.editMode == EDIT_ZOOM_WINDOW)
        OnSelectArea();
}

void CQuarnView::DeselectAll()
{
    OnSelectArea();
    if (m_doc)
        m_doc->SelectNothing();
    // Needed although OnSelectArea redraws too: that method may return early, and its redraw comes
    // before the selection is cleared.
    Redraw();
}

void CQuarnView::SelectAllAreas()
{
    if (m_doc)
        m_doc->SelectAllAreas();
}

void CQuarnView::SelectAllPatternAreas()
{
    if (m_doc)
        m_doc->SelectAllPatternTiles();
}
