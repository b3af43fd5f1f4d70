#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <list>

class CAreaTile;
class CMissingTileList;
class CCoords;
class CDecorating;
class CTileArea;
struct NewSegmentFields;
struct ArcSegmentFields;

// The answers of the wall definition dialog.
struct WallDefinition
{
    static constexpr int32_t kRectangle = 0;
    static constexpr int32_t kCutCorners = 1;
    static constexpr int32_t kFreeOutline = 2;

    int32_t shape = kRectangle;
    int32_t width = 0;
    int32_t height = 0;
    // The two corners cut at the top edge: the right one along x, the left
    // one along x, the right one along y, the left one along y.
    int32_t rightCutX = 0;
    int32_t leftCutX = 0;
    int32_t rightCutY = 0;
    int32_t leftCutY = 0;
};

// What tells a catalogue tile apart in the tile panel: its title and supply
// number as the catalogue has them, its size in pixels.
struct CatalogueTileKey
{
    QString title;
    QString supplyNumber;
    uint32_t width = 0;
    uint32_t height = 0;
};

// What the project document needs of the main frame, its bars, the tile panel
// and the dialogs it opens. The program implements it over its windows;
// CNullDocumentFrame stands in where there are none.
class IDocumentFrame
{
public:
    virtual ~IDocumentFrame() = default;

    // ---- Dialogs ----
    // The wall definition dialog started with the given size; false: Cancel.
    virtual bool AskWallDefinition(int32_t width, int32_t height, WallDefinition& answer) = 0;
    virtual bool AskNewSegment(bool closing, NewSegmentFields& fields) = 0;
    virtual bool AskArcSegment(bool closing, ArcSegmentFields& fields) = 0;
    // The invalid-decors dialog; true when the user confirms removing them.
    // The tile placement dialog started on the placement (0 to 15, where a
    // new pattern tile goes beside the current one); false: Cancel.
    virtual bool AskTilePlacement(int32_t& placement) = 0;
    virtual bool AskRemoveInvalidDecors(const QString& areaLabel, const std::list<CDecorating*>& decors,
                                        int32_t invalidCount) = 0;
    // The transfer-to-host dialog for a changed project or not: 1 (OK),
    // 7 (its third button) or 2 (Storno).
    virtual int32_t AskTransferToDomal(bool changed) = 0;
    // The application's Save command (Save As when there is no file yet);
    // false when nothing was saved.
    virtual bool RunFileSave() = 0;

    // ---- Bars ----
    // The coordinate-stack bar shows the stack (head first).
    virtual void FillCoordStack(const std::list<CCoords>& stack) = 0;
    // The bar's selected item, -1 when none.
    virtual int32_t SelectedCoordIndex() const = 0;
    virtual QString CoordEditText() const = 0;
    // Replaces the selected item's text and clears the edit field.
    virtual void ReplaceCoordEntry(const QString& text) = 0;
    // The numeric-input bar's X and Y fields.
    virtual void SetNumericInput(int32_t x, int32_t y) = 0;
    // The quick-operations bar's margin fields.
    virtual void ShowMargins(int32_t x, int32_t y) = 0;
    // The pattern bar is refilled; ShowPatternBar also shows or hides it.
    virtual void RefreshPatternBar() = 0;
    virtual void ShowPatternBar(bool show) = 0;
    // What the view's commands show, hide and fill: the database and
    // quick-operations bars (docked again when shown), the numeric bar's
    // angle field (degrees) and the pattern bar's raster steps.
    virtual void ShowDatabaseBar(bool show) = 0;
    virtual void ShowQuickBar(bool show) = 0;
    virtual void SetNumericAngle(float degrees) = 0;
    virtual void ShowPatternSteps(int32_t x, int32_t y) = 0;
    // The pattern bar's controls as the user left them: the combo's selected
    // item (-1 none), the label, and the gap and raster fields (0 for a field
    // that holds no number); the gap and label are shown again by these.
    virtual int32_t SelectedPatternItem() const = 0;
    virtual QString PatternLabel() const = 0;
    virtual void ShowPatternLabel(const QString& name) = 0;
    virtual int32_t PatternGapField() const = 0;
    virtual void ShowPatternGap(int32_t gap) = 0;
    virtual QPoint PatternStepFields() const = 0;

    // ---- Catalogue bar: the database, brand, family and series boxes ----
    enum class CatalogueBox { Database, Brand, Family, Series };
    virtual void ClearCatalogueBox(CatalogueBox box) = 0;
    virtual void AddCatalogueBoxItem(CatalogueBox box, const QString& text) = 0;
    virtual void SelectCatalogueBoxItem(CatalogueBox box, int32_t index) = 0;
    // The selected item, -1 when none.
    virtual int32_t SelectedCatalogueBoxItem(CatalogueBox box) const = 0;
    virtual void EnableCatalogueBox(CatalogueBox box, bool enable) = 0;
    // Paints the main window at once (the view shows its bare background
    // while the catalogue is reloaded).
    virtual void RepaintNow() = 0;

    // ---- Status pane and progress ----
    virtual void ShowStatusText(const QString& text) = 0;
    // The message pane's text, painted at once when set again.
    virtual QString StatusText() const = 0;
    virtual void SetStatusReady() = 0;
    virtual void BeginProgress(int32_t stringId, int32_t range) = 0;
    virtual void StepProgress() = 0;
    virtual void EndProgress() = 0;
    // A long job the user can cancel: a window with the text, a bar and
    // Storno over the main window, which takes no input until EndJobProgress.
    // ShowJobProgress moves the bar to the percent and lets events through;
    // false once the user pressed Storno (or Escape).
    virtual void BeginJobProgress(const QString& text) = 0;
    virtual bool ShowJobProgress(int32_t percent) = 0;
    virtual void EndJobProgress() = 0;
    // The status bar's information pane; an empty text clears it.
    virtual void SetStatusInfo(const QString& text) = 0;
    // The main window's caption names the project by its title.
    virtual void ShowDocumentTitle(const QString& title) = 0;
    // The dialog of the tiles not found in their databases, run modally.
    virtual void ShowMissingTiles(const CMissingTileList& tiles, const QString& projectName,
                                  const QString& company) = 0;

    // ---- Autosave timer (the main frame's timer 100) ----
    // False when the timer cannot be set.
    virtual bool StartAutoSaveTimer(int32_t periodMs) = 0;
    virtual void StopAutoSaveTimer() = 0;

    // ---- Tile panel ----
    virtual bool IsTilePanelListShown() const = 0;
    virtual void EnableTilePanel(bool enable) = 0;
    // The panel refills its tile box from the visible catalogue tiles and
    // shows the current one.
    virtual void RefreshTilePanel() = 0;
    // The panel shows the visible catalogue tile with that key and opens its
    // catalogue list: the tile's visible index, -1 when no visible tile has it.
    virtual int32_t SelectTileInPanel(const CatalogueTileKey& key) = 0;
    // Shows or hides the panel; PlaceTilePanel lays it out beside the view
    // again, on the left (side -1), the right (1) or the side it has (0).
    virtual void ShowTilePanel(bool show) = 0;
    virtual void PlaceTilePanel(int32_t side) = 0;
    // The panel's pattern (action) button, and its icon and controls for
    // pattern design or laying.
    virtual void EnableTilePanelAction(bool enable) = 0;
    virtual void SetTilePanelPatternMode(bool patternDesign) = 0;

    // A bitmap of the program's resources; null when there is none.
    virtual QImage ResourceBitmap(int32_t id) const = 0;
};
