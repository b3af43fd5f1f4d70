#pragma once

#include "IDesignView.h"
#include "InputFeedback.h"
#include "ViewDrawingObjects.h"
#include "ViewHooks.h"
#include "ViewModeState.h"
#include "ViewTransform.h"
#include "doc/IDocumentView.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <functional>
#include <memory>

class CDrawEnvironment;
class CHLine;
class CPolygonTileArea;
class CQuarnDoc;
class CRectTileArea;
class CTileArea;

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

    // ---- Numeric input, move and copy, properties ----
    // The bar fields, dialogs and new-area check the program gives the view.
    void SetHooks(ViewHooks hooks) { m_hooks = std::move(hooks); }
    // CQuarnViewNumeric.cpp: the typed point of an outline, area or opening,
    // the end of a polygon input, and the typed point of the other modes.
    void OnAddVertex();
    void OnFinishPolygon();
    void OnApplyNumeric();
    // CQuarnViewMoveCopy.cpp
    void OnNumericMove();
    void OnNumericCopy();
    void OnDynamicMove();
    void OnDynamicCopy();
    // The base point of a dynamic move or copy is picked.
    void PickBasePoint(QPoint point);
    // Moves or copies the selection by pointB - pointA, then back to select.
    void ApplyDynamicMove();
    // CQuarnViewProperties.cpp
    void OnAreaProperties();
    void OnWallProperties();
    // CQuarnViewSwitches.cpp: the pens and brushes anew from the colour
    // settings, which resetColors first puts back to their defaults (the
    // automatic helper lines' colour stays).
    void CreateDrawingObjects(bool resetColors);
    QPoint BasePoint() const { return m_pointA; }
    QPoint TargetPoint() const { return m_pointB; }
    int DynamicMoveStep() const { return m_dynamicMoveStep; }
    QPoint LastInputPoint() const { return m_lastInputPoint; }
    QPoint InputPoint() const { return m_inputPoint; }
    bool IsStoringCoords() const { return m_storeCoords; }
    const InputFeedback& Feedback() const { return m_inputFeedback; }
    const CRectTileArea* InputRect() const { return m_inputRect.get(); }
    const CPolygonTileArea* InputPolygon() const { return m_inputPolygon.get(); }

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

    // CQuarnViewEditCommands.cpp: numeric input, move and copy, properties,
    // snapping and display switches, coordinate stack and margins.
    bool OnEditingCommand(int commandId);
    bool UpdateEditingCommand(int commandId, CommandState& state) const;
    // CQuarnViewNumeric.cpp
    // The bar's four values; with onlyFieldsInUse those not in use read 0.
    NumericBarValues ReadNumericBar(bool onlyFieldsInUse) const;
    NumericPointInput MakeNumericInput(const NumericBarValues& values, bool patternCoordinates) const;
    void PushInputCoords(QPoint viewPoint);
    void AddWallOutlineVertex(const NumericPointInput& input);
    void AddPolygonVertex(const NumericPointInput& input);
    void AddRectangleCorner(const NumericPointInput& input);
    void FinishAreaInput();
    void FinishOpeningInput();
    void GiveNewAreaDefaults(CTileArea& area, QPoint origin) const;
    void OfferNewArea(std::unique_ptr<CTileArea> area);
    void RebuildAreaRegions();
    void ApplyNumericLayingOrigin(const NumericPointInput& input);
    void ApplyNumericPatternVector(const NumericPointInput& input);
    void ApplyNumericHelperLine(const NumericPointInput& input);
    void ApplyNumericShapeEdit(const NumericPointInput& input, const NumericBarValues& values);
    bool CanApplyNumeric() const;
    // CQuarnViewMoveCopy.cpp
    void SwitchDynamicTool(int flag);
    void MoveSelectedAreas(QPoint from, QPoint to);
    void CopySelectedAreas(QPoint step, int count);
    void MoveOrCopyHelperLine(CDrawEnvironment& lines, bool copy, QPoint offset);
    void MoveOrCopyOpening(bool copy);
    // CQuarnViewSwitches.cpp
    void OnSnapSwitch(bool& snapSwitch);
    void OnShowGapOutline();
    void OnToggleDisplay(bool& displaySwitch);
    void OnTextureOnSelectedOnly();
    void OnRedrawSelectedAreas();
    void OnScaleOneToOne();
    void WarnNoTransfer();
    // CQuarnViewNavigation.cpp
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // CQuarnViewMargins.cpp
    void OnSetMargins();
    QRect DrawingExtent() const;
    bool CurrentStackHasPoints() const;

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

    // Numeric input, move and copy, switches and margins.
    ViewHooks m_hooks;
    InputFeedback m_inputFeedback;
    QPoint m_lastInputPoint;
    QPoint m_pointA;
    QPoint m_pointB;
    int m_dynamicMoveStep = 1;
};
