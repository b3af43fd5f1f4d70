#pragma once

#include "IDesignView.h"
#include "ViewDrawingObjects.h"
#include "ViewModeState.h"
#include "ViewTransform.h"
#include "doc/IDocumentView.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <functional>
#include <memory>

class CHLine;
class CPolygonTileArea;
class CQuarnDoc;
class CRectTileArea;

// The design view: the window in which the project is drawn and edited. It
// maps the work area onto its scrolled window (ViewTransform), keeps the edit
// mode and the mode commands' check flags (ViewModeState), answers the
// keyboard, and paints the scene into a cached picture that repaints reuse.
// It works without a document (tests, the shell's own tests).
class CQuarnView final : public QAbstractScrollArea, public IDesignView, public IDocumentView
{
    Q_OBJECT

public:
    // onFirstFocus runs on the first pass of the event loop (it finishes
    // the program's start-up).
    CQuarnView(CQuarnDoc* document, std::function<void()> onFirstFocus, QWidget* parent = nullptr);
    ~CQuarnView() override;

    // The program's one design view, null while there is none.
    static CQuarnView* Current();

    // Hands the view to the document and fills the scratch input objects;
    // again after a new or opened project.
    void OnInitialUpdate();

    // Gives the numeric bar's field of a command (kNumericX, ...) the focus
    // with its text selected; set by the program.
    void SetNumericFieldFocus(std::function<void(int fieldId)> focus) { m_numericFieldFocus = std::move(focus); }

    // ---- IDesignView ----
    QWidget* Widget() override { return this; }
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, CommandState& state) override;
    void OnAutoSave() override {}
    void EndCapturedDrag() override;

    // ---- IDocumentView ----
    void SetWorkspaceSize(int32_t width, int32_t height) override;
    void ZoomAll() override;
    void Redraw() override;
    void OnSelectArea() override;
    int32_t MarginX() const override { return m_transform.margin.width(); }
    int32_t MarginY() const override { return m_transform.margin.height(); }
    void SetMargins(int32_t x, int32_t y) override { m_transform.margin = QSize(x, y); }
    void SetBusy(bool busy) override;
    void ResetWallDrawing() override;
    void BeginWallDrawing() override;
    bool IsDrawingWall() const override { return m_wallOutlineInput == 1; }
    bool IsPatternMode() const override { return m_patternDesign; }
    void SetPatternMode(bool on) override { m_patternDesign = on; }
    QPoint DeviceToLogical(QPoint point) const override { return m_transform.DeviceToLogical(point); }
    float Zoom() const override { return m_transform.zoomFactor; }
    void LogicalToDevice(QPoint* points, int32_t count) const override;
    void UpdatePickPen(int32_t width) override;
    bool IsTangentClick() const override { return m_outlineCtrlDown; }
    int32_t OutlineInputKind() const override { return m_outlineSegmentKind; }
    QPen Pen(IEngineHost::ViewPen pen) const override { return m_drawing.Pen(pen); }
    QBrush Brush(IEngineHost::ViewBrush brush) const override { return m_drawing.Brush(brush); }
    QPen PatternVectorPen() const override { return m_drawing.patternVecPen; }
    QBrush PatternVectorBrush() const override { return m_drawing.patternVecBrush; }
    bool IsGapDisplayOn() const override { return m_showGapOutline; }

    // ---- Selection (also the keyboard's) ----
    // Ends a started input and replaces the scratch area, polygon and helper
    // line by empty ones.
    void ResetInputAreas();
    // Back to select with nothing selected anywhere.
    void DeselectAll();
    // Selects every tile area; a helper line or opening selected before is
    // deselected when anything was.
    void SelectAllAreas();

    // ---- Zoom (the keys, the wheel and the zoom window) ----
    void ZoomIn(float factor, std::optional<QPoint> point = std::nullopt);
    void ZoomOut(float factor, std::optional<QPoint> point = std::nullopt);
    void ZoomToRect(QPoint corner1, QPoint corner2);
    void CenterOnLogicalPoint(QPoint point);

    // The mode the zoom window interrupted comes back (after the zoom).
    void RestoreAfterZoomWindow();

    // ---- State, read by mouse editing, dialogs and tests ----
    const ViewTransform& Transform() const { return m_transform; }
    const ViewModeState& Modes() const { return m_modes; }
    const ViewDrawingObjects& DrawingObjects() const { return m_drawing; }
    bool IsSceneDirty() const { return m_sceneDirty; }
    bool IsBusy() const { return m_busy; }
    bool IsAbsoluteInput() const { return m_absoluteInput; }
    bool IsInputXActive() const { return m_inputXActive; }
    bool IsInputYActive() const { return m_inputYActive; }
    bool IsInputAngleActive() const { return m_inputAngleActive; }
    bool IsInputLengthActive() const { return m_inputLengthActive; }
    bool IsMultiSelectDown() const { return m_multiSelectDown; }
    bool IsTileDragging() const { return m_tileDragKind != 0; }
    int TileDragKind() const { return m_tileDragKind; }
    void SetTileDragKind(int kind) { m_tileDragKind = kind; }
    // Prints the wall and its areas on a page of the given size (device
    // units), fitted below the header band and centred in the room left.
    static constexpr int kPrintHeaderBand = 200;
    void PrintPage(QPainter& painter, QSize page);

    // Renders the project into the picture (any earlier content replaced) at
    // the document's picture divisor when [Settings] Color is on, with the
    // margins beyond 20 filled with the work-area colour, or the wall alone
    // with [JPG export] NoOutWall. 0, or -1 when the picture cannot be made.
    int RenderImage(QImage& picture);

    // The scene picture that repaints copy (empty before the first paint).
    const QImage& ScenePicture() const { return m_scene; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // CQuarnViewCommands.cpp
    bool OnModeCommand(int commandId);
    bool OnToggleCommand(int commandId);
    bool UpdateModeCommand(int commandId, CommandState& state) const;
    bool UpdateToggleCommand(int commandId, CommandState& state) const;
    void OnZoomWindow();
    void OnToggleHelperLines();
    void OnToggleSnap();
    void ActivateField(bool& flag, int fieldId);
    void EraseSnapMarker();
    bool CanDeleteObject() const;
    void OnDeleteObject();

    // CQuarnViewExports.cpp
    bool OnExportCommand(int commandId);
    bool UpdateExportCommand(int commandId, CommandState& state) const;
    void OnExportDxf();
    void OpenExportedDxf(const QString& path);
    void OnExportJpg();
    void OnExportAreasJpg();

    // CQuarnViewKeyboard.cpp
    void OnEscape();
    void OnDeleteKey();

    // CQuarnViewDrawing.cpp
    void PaintScene(QPainter& painter);
    void PaintWallsAndAreas(QPainter& painter, bool printing);
    void PaintWallOutlineInput(QPainter& painter);
    void MapPainter(QPainter& painter) const;

    // The transform changed: scroll bars, snap threshold, repaint.
    void AfterZoom();
    void SyncScrollBars();
    QSize TrueClientSize() const;
    void ShowModeCursor();

    CQuarnDoc* m_doc;
    std::function<void(int)> m_numericFieldFocus;
    ViewTransform m_transform;
    ViewModeState m_modes;
    ViewDrawingObjects m_drawing;
    QImage m_scene;
    bool m_syncingScrollBars = false;

    std::unique_ptr<CRectTileArea> m_inputRect;
    std::unique_ptr<CPolygonTileArea> m_inputPolygon;
    std::unique_ptr<CHLine> m_inputHLine;

    bool m_showGapOutline = true;
    bool m_sceneDirty = true;
    bool m_rubberBandShown = false;
    bool m_secondFeedbackShown = false;
    bool m_decorPicked = false;
    bool m_perpPreviewShown = false;
    bool m_hlinePreviewShown = false;
    bool m_absoluteInput = true;
    bool m_inputXActive = false;
    bool m_inputYActive = false;
    bool m_inputAngleActive = false;
    bool m_inputLengthActive = false;
    bool m_patternDesign = false;
    bool m_storeCoords = false;
    bool m_shiftDown = false;
    bool m_ctrlDown = false;
    bool m_multiSelectDown = false;
    bool m_outlineCtrlDown = false;
    bool m_busy = false;
    int m_wallOutlineInput = 1;
    int m_outlineSegmentKind = 2;
    int m_tileDragKind = 0;
    QPoint m_inputPoint;
};
