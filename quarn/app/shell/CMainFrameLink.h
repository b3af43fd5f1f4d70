#pragma once

#include "doc/AllFrameRoles.h"

#include <memory>

class CDialogPrintStatus;
class CQuarnApp;
class CQuarnDoc;
class CMainFrame;
class QComboBox;

// The project document's view of the main window: it plays every role of
// the document's frame over the main frame's bars, panes, tile panel and
// timer, the application's Save command and the dialogs it asks.
class CMainFrameLink : public AllFrameRoles
{
public:
    explicit CMainFrameLink(CQuarnApp& app);
    ~CMainFrameLink() override;
    // The document these roles serve, handed over once it is made (it is
    // made with them); until then the roles that read it do nothing.
    void SetDocument(CQuarnDoc& document) { m_document = &document; }

    // Dialogs
    bool AskWallDefinition(int32_t width, int32_t height, WallDefinition& answer) override;
    bool AskNewSegment(bool closing, NewSegmentFields& fields) override;
    bool AskArcSegment(bool closing, ArcSegmentFields& fields) override;
    bool AskTilePlacement(int32_t& placement) override;
    int32_t AskTransferToDomal(bool changed) override;
    bool AskRemoveInvalidDecors(const QString& areaLabel, const std::list<PartPointer<CDecorating*>>& decors,
                                int32_t invalidCount) override;
    bool RunFileSave() override;
    void ShowMissingTiles(const CMissingTileList& tiles, const QString& projectName, const QString& company) override;

    // Coordinate bars
    void FillCoordStack(const std::list<CCoords>& stack) override;
    int32_t SelectedCoordIndex() const override;
    QString CoordEditText() const override;
    void ReplaceCoordEntry(const QString& text) override;
    void SetNumericInput(int32_t x, int32_t y) override;
    void SetNumericAngle(float degrees) override;
    void ClearNumericInput() override;
    void ShowMargins(int32_t x, int32_t y) override;
    void ShowQuickBar(bool show) override;

    // Pattern bar
    void RefreshPatternBar() override;
    void ShowPatternBar(bool show) override;
    void ShowPatternSteps(int32_t x, int32_t y) override;
    int32_t SelectedPatternItem() const override;
    QString PatternLabel() const override;
    void ShowPatternLabel(const QString& name) override;
    void LimitPatternLabel(std::function<bool(const QString&)> fits, std::function<QString()> whyRefused) override;
    int32_t PatternGapField() const override;
    void ShowPatternGap(int32_t gap) override;
    QPoint PatternStepFields() const override;

    // Catalogue bar
    void ShowDatabaseBar(bool show) override;
    void ClearCatalogueBox(CatalogueBox box) override;
    void AddCatalogueBoxItem(CatalogueBox box, const QString& text) override;
    void SelectCatalogueBoxItem(CatalogueBox box, int32_t index) override;
    int32_t SelectedCatalogueBoxItem(CatalogueBox box) const override;
    void EnableCatalogueBox(CatalogueBox box, bool enable) override;

    // Status pane
    void ShowStatusText(const QString& text) override;
    QString StatusText() const override;
    void SetStatusReady() override;
    void SetStatusInfo(const QString& text) override;
    void BeginProgress(int32_t stringId, int32_t range) override;
    void StepProgress() override;
    void EndProgress() override;

    // Job progress
    void BeginJobProgress(const QString& text) override;
    bool ShowJobProgress(int32_t percent) override;
    void EndJobProgress() override;

    // Tile panel
    bool IsTilePanelListShown() const override;
    void EnableTilePanel(bool enable) override;
    void RefreshTilePanel() override;
    int32_t SelectTileInPanel(const CatalogueTileKey& key) override;
    void ShowTilePanel(bool show) override;
    void PlaceTilePanel(int32_t side) override;
    void EnableTilePanelAction(bool enable) override;
    void SetTilePanelPatternMode(bool patternDesign) override;

    // Autosave timer
    bool StartAutoSaveTimer(int32_t periodMs) override;
    void StopAutoSaveTimer() override;

    // Main window
    void ShowDocumentTitle(const QString& title) override;
    void RepaintNow() override;
    QImage ResourceBitmap(int32_t id) const override;

private:
    CMainFrame* Frame() const;
    // The database bar's box; null without a frame.
    QComboBox* Box(CatalogueBox box) const;

    CQuarnApp& m_app;
    CQuarnDoc* m_document = nullptr;
    // The progress window of the long job that runs, if any, and its bar's
    // last percent.
    std::unique_ptr<CDialogPrintStatus> m_jobProgress;
    int32_t m_jobPercent = -1;
};
