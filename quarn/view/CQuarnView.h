#pragma once

#include "CommandTable.h"
#include "EditSteps.h"
#include "ShownSelection.h"
#include "IDesignView.h"
#include "IOutputView.h"
#include "ViewCursors.h"
#include "ViewDialogs.h"
#include "ViewDrawingObjects.h"
#include "ViewHooks.h"
#include "ViewModeState.h"
#include "ViewOverlays.h"
#include "ViewTransform.h"
#include "doc/ITilePanel.h"
#include "doc/IDocumentView.h"
#include "modes/IEditToolView.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <functional>
#include <memory>

class CDrawEnvironment;
class CPattern;
class CHLine;
class EditTool;
class EditToolSet;
struct MouseInput;
class CPolygonTileArea;
class CQuarnDoc;
class CQuarnSettings;
class DocumentCatalogue;
struct DocumentDatabases;
struct DocumentViewState;
class CRectTileArea;
class IViewStartUp;
class CTileArea;
struct ProjectContent;

// The design view: the window in which the project is drawn and edited. It
// maps the work area onto its scrolled window (ViewTransform), keeps the edit
// mode and the mode commands' check flags (ViewModeState), answers the
// keyboard, and paints the scene into a cached picture that repaints reuse.
// It works without a document (tests, the shell's own tests).
class CQuarnView final : public QAbstractScrollArea,
                         public IDesignView,
                         public IDocumentView,
                         public IOutputView,
                         public IEditToolView
{
    Q_OBJECT

public:
    // The view's first focus finishes the program's start-up through
    // startUp (borrowed; null: nothing to finish).
    CQuarnView(CQuarnDoc* document, IViewStartUp* startUp, QWidget* parent = nullptr);
    ~CQuarnView() override;

    // The program's one design view, null while there is none.
    static CQuarnView* Current();

    // Hands the view to the document and fills the scratch input objects;
    // again after a new or opened project.
    void OnInitialUpdate();

    // Gives the numeric bar's field of a command (kNumericX, ...) the focus
    // with its text selected; set by the program.
    void SetNumericFieldFocus(std::function<void(int fieldId)> focus) { m_numericFieldFocus = std::move(focus); }
    // The dialogs of the database manager and settings commands; set by the
    // program.
    void SetDialogFactories(ViewDialogFactories dialogs) { m_dialogs = std::move(dialogs); }
    // Loads the drawn cursors from the program's resource bundle.
    void LoadCursors(const ViewCursors::ResourceReader& reader);

    // ---- IDesignView ----
    QWidget* Widget() override { return this; }
    // Both look up the view's command table (CQuarnViewCommandTable.cpp).
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, CommandState& state) override;
    static const CommandTable<CQuarnView>& Commands();
    // The autosave tick: the document writes its copy while the message
    // pane says so (CQuarnViewStartUp.cpp).
    void OnAutoSave() override;
    void EndCapturedDrag() override;

    // ---- IDocumentView ----
    void SetWorkspaceSize(int32_t width, int32_t height) override;
    void ZoomAll() override;
    void Redraw() override;
    // Only which areas are picked (or the active area, the selected
    // opening) changed: the pixels that this changes are drawn again.
    void RedrawSelection() override;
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
    bool IsTangentClick() const override;
    int32_t OutlineInputKind() const override { return m_outlineSegmentKind; }
    QPen Pen(IViewPens::ViewPen pen) const override { return m_drawing.Pen(pen); }
    QBrush Brush(IViewPens::ViewBrush brush) const override { return m_drawing.Brush(brush); }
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
    // Selects every tile of the active pattern; a helper line of pattern
    // design selected before is deselected when any tile was.
    void SelectAllPatternAreas();

    // ---- Zoom (the keys, the wheel and the zoom window) ----
    void ZoomIn(float factor, std::optional<QPoint> point = std::nullopt);
    void ZoomOut(float factor, std::optional<QPoint> point = std::nullopt);
    void ZoomToRect(QPoint corner1, QPoint corner2) override;
    void CenterOnLogicalPoint(QPoint point);

    // The mode the zoom window interrupted comes back (after the zoom).
    void RestoreAfterZoomWindow() override;

    // ---- Editing helpers ----
    // The tile panel beside the view: side -1 left, 1 right, 0 its own side.
    void PlaceTilePanel(int side);
    // A tile of the catalogue may be dragged onto the view now: a current
    // catalogue tile, and the select mode or area input with an active area.
    bool CanStartTileDrag() const;
    // The cursor of the current mode and state (also after a drag ends).
    void ShowModeCursor() override;
    // ---- Numeric input, move and copy, properties ----
    // The bar fields, dialogs and new-area check the program gives the view.
    void SetHooks(ViewHooks hooks) { m_hooks = std::move(hooks); }
    // CQuarnViewNumeric.cpp: the typed point of an outline, area or opening,
    // the end of a polygon input, and the typed point of the other modes.
    void OnAddVertex();
    void OnFinishPolygon() override;
    void OnApplyNumeric();
    // CQuarnViewMoveCopy.cpp
    void OnNumericMove();
    void OnNumericCopy();
    // The base point of a dynamic move or copy is picked.
    void PickBasePoint(QPoint point);
    // Moves or copies the selection by pointB - pointA, then back to select.
    void ApplyDynamicMove() override;
    // CQuarnViewProperties.cpp
    void OnAreaProperties();
    void OnWallProperties();
    // CQuarnViewSwitches.cpp: the pens and brushes anew from the colour
    // settings, which resetColors first puts back to their defaults (the
    // automatic helper lines' colour stays).
    void CreateDrawingObjects(bool resetColors);
    QPoint BasePoint() const { return m_steps.basePoint; }
    int DynamicMoveStep() const { return m_steps.dynamicMoveStep; }
    bool IsStoringCoords() const { return m_storeCoords; }

    // ---- Mouse editing (CQuarnViewMouse.cpp; the modes in modes/) ----
    // The viewport's mouse events, points in device units: each runs the
    // common steps and hands the event to the current mode's tool.
    void OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point);
    void OnMouseMove(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint point);
    void OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point);
    void OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point);
    // The menu through the program's popup (a real menu without one); the
    // chosen command runs.
    void RunPopupMenu(const PopupMenu& menu, QPoint devicePoint) override;
    // A selected area is assigned to a host element by hand.
    bool AnyUserWallAssignment() const override;
    // The scene scrolled to the position, with the scroll bars.
    void ScrollSceneTo(QPoint scroll) override;
    void ShowSegment(QPoint from, QPoint to) override;
    float TilePanelAngle() const override;
    // The right button in laying origin or angle mode: the numeric bar's
    // fields for typing the origin (or the angle).
    void PrepareLayingInput(bool angle) override;
    // Escape or the right button in area or opening input: a polygon with
    // vertices is finished, a rectangle's first corner dropped.
    void EndAreaInput() override;
    // Stretches the line over the drawing extent, hands it to the current
    // environment and starts the next line of the same kind.
    void InsertHelperLine(std::unique_ptr<CHLine> line) override;
    QRect HelperLineExtent() const override { return DrawingExtent(); }
    // The wall outline drawn by hand gets its next segment, ending there.
    void AppendWallSegment(QPoint end) override;

    // ---- State, read by mouse editing, dialogs and tests ----
    const ViewTransform& Transform() const override { return m_transform; }
    const ViewModeState& Modes() const { return m_modes; }
    const ViewDrawingObjects& DrawingObjects() const override { return m_drawing; }
    bool IsSceneDirty() const { return m_sceneDirty; }
    bool IsBusy() const { return m_busy; }
    bool IsAbsoluteInput() const { return m_absoluteInput; }
    bool IsInputXActive() const { return m_inputXActive; }
    bool IsInputYActive() const { return m_inputYActive; }
    bool IsInputAngleActive() const { return m_inputAngleActive; }
    bool IsInputLengthActive() const { return m_inputLengthActive; }
    bool IsMultiSelectDown() const { return m_multiSelectDown; }
    bool IsTileDragging() const { return m_steps.tileDragKind != 0; }
    int TileDragKind() const { return m_steps.tileDragKind; }
    void SetTileDragKind(int kind) { m_steps.tileDragKind = kind; }

    // ---- The printed picture (CQuarnViewPrintedPicture.cpp) ----
    // The wall and its areas (the pattern in pattern design) fitted into the
    // target inside the print margin and centred in the room left.
    void PaintPrintedPicture(QPainter& painter, const QRect& target) override;

    // ---- Pictures of the wall (CQuarnViewPictures.cpp) ----
    // The wall and its areas with every model coordinate divided by scale,
    // for picture files: no selection, marks, labels or input feedback.
    void RenderJpg(int32_t scale, QPainter& painter);
    // Renders the project into the picture (any earlier content replaced)
    // with every model coordinate divided by divisor: the work area with its
    // margins beyond 20 on the [Colors] Ws background, or the wall alone with
    // [JPG export] NoOutWall. Reduced and textured, the areas draw their
    // laying pictures (RenderJpg); otherwise the screen's layers are scaled.
    // 0, or -1 when the picture cannot be made.
    int RenderImage(QImage& picture, int32_t divisor);
    // The project's picture: RenderImage at the document's picture divisor
    // when [Settings] Color is on, else at full size.
    int RenderImage(QImage& picture) override;
    // The offer's plan preview drawn at the size it is shown in, not larger
    // and shrunk, which thins out and breaks the one-pixel grout lines:
    // fitted into the box, or by the least divisor that fits it when the
    // areas show their laying pictures. 0, or -1 when it cannot be made.
    int RenderPreview(QImage& picture, QSize box) override;
    // RenderImage at 1/scale saved in the format of the path's extension
    // (JPEG for ".jpg"); false when the picture could not be made or written.
    bool SavePicture(const QString& path, int32_t scale);

    // Pattern design shows the 24 neighbouring repeats of the active pattern.
    void SetPatternRepeatsShown(bool shown) { m_patternRepeatsShown = shown; }
    bool ArePatternRepeatsShown() const { return m_patternRepeatsShown; }

    // ---- Pattern design and tools (CQuarnViewPattern*.cpp, CQuarnViewTools.cpp) ----
    // The pattern bar on entering pattern design: the combo, the raster
    // steps and the label, and the pattern workspace grown to the largest
    // pattern.
    void PreparePatternMode();
    // The outlines that follow the mouse while something is dragged, model
    // units: kind 0 the selected tile areas or pattern tiles (every pattern
    // tile with allTiles), 1 the selected opening, 2 the selected helper
    // line of the laying or the pattern design.
    void BuildDragOutlines(int kind, bool allTiles) override;
    void ClearDragOutlines() override;
    void OffsetDragOutlines(QPoint from, QPoint to) override;
    // Shows them over the scene (the rubber-band slot).
    void DrawDragOutlines() override;
    const std::vector<std::vector<QPoint>>& DragOutlines() const { return m_dragOutlines; }
    // A helper line was added: the document is modified, the preview goes,
    // and a general or parallel line ends the mouse's tracking.
    void FinishHelperLine();
    // The tile panel's decor action: the next clicks place the current
    // catalogue tile as decors in the laid area under them.
    void StartDecorPlacement();
    // Mouse moves draw the feedback of the input under way.
    bool IsTracking() const { return m_tracking; }
    void SetTracking(bool on) { m_tracking = on; }

    // The scene picture that repaints copy (empty before the first paint).
    const QImage& ScenePicture() const { return m_scene; }
    // Model units to the window's pixels, as the scene is drawn.
    QTransform SceneMapping() const;
    // The pixels of the window that the next paint draws anew: the whole
    // window while the scene is to be drawn again, those a change of the
    // selection alters, none once the scene was drawn.
    QRegion SceneRedrawPending() const;

    // ---- Input feedback over the scene (CQuarnViewDrawing.cpp) ----
    // Puts figures in a slot or takes them away; the window is repainted
    // from the cached scene, which is not drawn again.
    void ShowOverlay(OverlaySlot slot, std::vector<OverlayFigure> figures) override;
    void HideOverlay(OverlaySlot slot) override;
    const ViewOverlays& Overlays() const { return m_overlays; }
    // A point of the input was taken (clicked or typed; the caller has
    // added it to its scratch area): the input is under way.
    void OnInputPointTaken(QPoint point) override;
    // The input point follows the mouse or the typed numbers: the rubber
    // band of an area or opening being input follows it.
    void MoveInputPoint(QPoint point) override;
    QPoint InputPoint() const { return m_steps.inputPoint; }
    // The scratch areas that area and opening input fill.
    CPolygonTileArea* InputPolygon() const { return m_steps.inputPolygon.get(); }
    CRectTileArea* InputRect() const { return m_steps.inputRect.get(); }

    // ---- Imported areas placed with the mouse (CQuarnViewImportCommands.cpp) ----
    // In edit mode 480 a click puts the waiting outlines down: the source's
    // areas are imported moved by the click less the reference point, then
    // the view returns to the select mode.
    void PlaceImportedAreas(QPoint click) override;
    // The waiting outlines go (the import's source is forgotten with them).
    void ClearImportedAreas() override;
    // Shows the waiting outlines moved by the point less the reference point.
    void ShowImportedAreasAt(QPoint point) override;
    const std::vector<std::vector<QPoint>>& ImportedOutlines() const override { return m_importedOutlines; }
    QPoint ImportReferencePoint() const { return m_importReference; }
    // A selected area is assigned by hand to a host element's surface.
    bool HasManualAssignment() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The document keeps the view window's place on the screen.
    void RememberWindowRect();

    // CQuarnViewCommandTable.cpp: every command's handler and update rule.
    static std::vector<CommandTable<CQuarnView>::Entry> CommandEntries();

    // CQuarnViewCommands.cpp
    void OnModeCommand(const ViewModeState::ModeCommand& command);
    void ShowLayingOriginInput();
    void OnDynamicCommand(ViewModeState::Switch result);
    void OnSegmentKind(int kind);
    void OnZoomWindow();
    void OnToggleHelperLines();
    void OnToggleSnap();
    void ActivateField(bool& flag, int fieldId);
    void EraseSnapMarker();
    bool CanDeleteObject() const;
    void OnDeleteObject();

    // CQuarnViewBarCommands.cpp: bars, the tile panel and the dialogs
    void OnDatabaseBar();
    void OnQuickBar();
    void OnTilePanel();
    void OnDatabaseManager();
    void OnSettings();

    // CQuarnViewImportCommands.cpp: catalogue search, area import, texture
    // reload, host assignment
    void FindInCatalogue(int32_t databaseNumber, const CatalogueTileKey& key, const QString& brand,
                         const QString& family, const QString& serie);
    void OnFindAreaTile();
    void OnFindPatternTile();
    void OnImportAreas();
    void OnReloadTextures();
    void OnAssignToHostSurface();
    void OnCancelHostAssignment();

    // CQuarnViewAreaCommands.cpp: order, gap colour, textures
    bool CanReorder() const;
    void OnReorder(bool toFront);
    void OnGapColour();
    void OnToggleTextures();

    // CQuarnViewStartUp.cpp
    void OnFirstFocus();
    // False when the user chose to end the program.
    bool RunStartChoice();

    // CQuarnViewEditCommands.cpp: numeric input, snapping and display
    // switches, the coordinate stack.
    bool CanAddVertex() const;
    bool CanFinishPolygon() const;
    bool GapSnapsOffered() const;
    void OnSnapToEdgeMidpoints();
    void OnSnapToIntersections();
    void OnSimplifiedAreas();
    void OnRedrawScene();
    void OnRemoveCoords();
    void OnSaveCoordsNote();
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
    void ApplyNumericLayingOrigin(const NumericPointInput& input);
    void ApplyNumericPatternVector(const NumericPointInput& input);
    void ApplyNumericHelperLine(const NumericPointInput& input);
    void ApplyNumericShapeEdit(const NumericPointInput& input, const NumericBarValues& values);
    bool CanApplyNumeric() const;
    // CQuarnViewSwitches.cpp
    // The switch of the settings flips (and the snap marker goes).
    void OnSnapSwitch(bool CQuarnSettings::Snap::*snapSwitch);
    void OnShowGapOutline();
    void OnToggleDisplay(bool CQuarnSettings::Display::*displaySwitch);
    void OnTextureOnSelectedOnly();
    void OnRedrawSelectedAreas();
    void OnScaleOneToOne();
    void WarnNoTransfer();
    // CQuarnViewPattern.cpp: the mode switch and the pattern files
    // The active pattern in pattern design, null in laying design.
    const CPattern* DesignedPattern() const;
    // It has its origin: its vectors, preview and files are offered.
    bool IsDesignedPatternComplete() const;
    void OnPatternDesignSwitch();
    void OnLoadPattern(bool replaceActive);
    void OnSavePattern();
    void SavePatternPicture(const QString& patternPath, const CPattern& pattern);
    void OnExportPatternJpg();
    void ExportPatternPicture(const QString& path, const CPattern& pattern);
    void OnDeletePattern();
    void OnRenamePattern();
    QString AskPatternFile(uint32_t titleId);
    // CQuarnViewPatternEdit.cpp: origin, vectors, raster, gap, rotations,
    // preview and tile properties
    // The pattern's origin or a vector is being input.
    bool IsPatternInput(int inputMode) const;
    void OnPatternOrigin();
    void OnPatternVector(int inputMode);
    void OnPatternVectorInfo();
    void OnSavePatternRaster();
    void OnSavePatternGap();
    void OnRotatePatternTiles(int commandId);
    void OnPatternTileProperties();
    void ClearToolFlags();
    // CQuarnViewTools.cpp: when a mode command's button is enabled, the
    // tools' extra steps
    bool IsModeCommandEnabled(EditMode mode) const;
    void AfterToolEntered(int commandId);
    // CQuarnViewShapeEdit.cpp: the outline's vertices and edges, undo
    void OnMovePickedEdge();
    void OnMovePickedVertex();
    void OnChangeVertex(bool insert);
    void OnUndo();

    // CQuarnViewNavigation.cpp
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // CQuarnViewMargins.cpp
    void OnSetMargins();
    // Margins that show every area and helper line (the whole-wall zoom).
    void OnZoomToWall();
    void ApplyMargins(QPoint margins);
    QRect DrawingExtent() const;
    bool CurrentStackHasPoints() const;

    // CQuarnViewMouse.cpp
    MouseInput MakeMouseInput(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint point) const;
    bool IsSnapInForce() const;
    // Snaps the logical point (the marker and the coordinate panes follow):
    // the snapped point, none without a snap.
    std::optional<QPoint> SnapMousePoint(QPoint logical);
    void ShowCoordinates(QPoint logical, std::optional<QPoint> snapped);
    // The tool of the current mode: the old one is deactivated on a change.
    EditTool* SyncActiveTool();

    // CQuarnViewKeyboard.cpp
    void OnEscape();
    void OnDeleteKey();

    // CQuarnViewDrawing.cpp
    // Where the wall and its areas go: the layers differ a little.
    enum class SceneTarget { Screen, Printer, Picture };
    // Draws the scene into a painter whose device starts at deviceOffset of
    // the window.
    void PaintScene(QPainter& painter, QPoint deviceOffset = QPoint());
    // The scene drawn again into the kept picture, only within the region
    // when one is given; what it shows of the selection is kept.
    void PaintKeptScene(const QRegion& within = QRegion());
    // What the kept scene would show of the selection now.
    ShownSelection SelectionShownNow() const;
    // The scene moved by (dx, dy) pixels: the picture is shifted and only
    // the strips that come into view are drawn.
    void ScrollScene(int dx, int dy);
    void PaintPatternDesign(QPainter& painter, SceneTarget target);
    void PaintWallsAndAreas(QPainter& painter, SceneTarget target);

    // CQuarnViewPictures.cpp: a picture of the project at a divisor, its
    // size and where the work area starts in it.
    struct PictureFrame
    {
        QSize size;
        QPoint origin;
    };
    PictureFrame PictureFrameAt(int32_t divisor) const;
    // A picture of the size on the [Colors] Ws background (unless the wall
    // alone is drawn), painted while the document renders a picture.
    int PaintPicture(QImage& picture, QSize size, const std::function<void(QPainter&)>& paint);
    // The screen's layers with the work area mapped onto the target.
    void PaintScreenLayersInto(QPainter& painter, const QRect& target);
    void PaintWallOutlineInput(QPainter& painter);
    void MapPainter(QPainter& painter, QPoint deviceOffset = QPoint()) const;
    // The feedback of the input under way, shown again after a full redraw.
    void ShowInputFeedback();

    // The transform changed: scroll bars, snap threshold, repaint.
    void AfterZoom();
    void SyncScrollBars();
    QSize TrueClientSize() const;

    // ---- IEditToolView: what the edit modes work on ----
    CQuarnDoc& Document() override { return *m_doc; }
    ViewModeState& ModeState() override { return m_modes; }
    EditSteps& Steps() override { return m_steps; }
    const ViewHooks& Hooks() const override { return m_hooks; }

    // The parts of the document for reading: every change goes through an
    // operation of the document.
    const ProjectContent& Project() const;
    const CQuarnSettings& Settings() const;
    const DocumentDatabases& Databases() const;
    const DocumentCatalogue& Catalogue() const;
    const DocumentViewState& ViewState() const;

    CQuarnDoc* m_doc;
    IViewStartUp* m_startUp;
    std::function<void(int)> m_numericFieldFocus;
    ViewDialogFactories m_dialogs;
    ViewCursors m_cursors;
    ViewTransform m_transform;
    ViewModeState m_modes;
    ViewDrawingObjects m_drawing;
    QImage m_scene;
    // What the kept scene shows of the selection, and the pixels of it that
    // a change of the selection left to draw again.
    ShownSelection m_shownSelection;
    QRegion m_sceneDamage;
    ViewOverlays m_overlays;
    bool m_syncingScrollBars = false;

    // The import waiting for its place: source file, whether the existing
    // areas go when it is put down, the outlines and their reference point.
    QString m_importSourcePath;
    bool m_importDeletesAreas = false;
    std::vector<std::vector<QPoint>> m_importedOutlines;
    QPoint m_importReference;

    // The steps of the input under way that the modes share with the
    // numeric input and the feedback.
    EditSteps m_steps;

    bool m_showGapOutline = true;
    bool m_sceneDirty = true;
    bool m_absoluteInput = true;
    bool m_inputXActive = false;
    bool m_inputYActive = false;
    bool m_inputAngleActive = false;
    bool m_inputLengthActive = false;
    bool m_patternDesign = false;
    bool m_patternRepeatsShown = false;
    bool m_storeCoords = false;
    bool m_shiftDown = false;
    bool m_ctrlDown = false;
    bool m_multiSelectDown = false;
    bool m_busy = false;
    int m_wallOutlineInput = 1;
    int m_outlineSegmentKind = 2;

    // Numeric input, move and copy, switches and margins.
    ViewHooks m_hooks;
    // The tools of the edit modes, which hold the state each mode alone
    // uses; made with the view.
    std::unique_ptr<EditToolSet> m_tools;
    EditTool* m_activeTool = nullptr;

    // Pattern design and tools.
    std::vector<std::vector<QPoint>> m_dragOutlines;
    bool m_tracking = false;
};
