#pragma once

#include "doc/IDocumentFrame.h"

#include <memory>

class CDialogPrintStatus;
class CQuarnApp;
class CMainFrame;
class QComboBox;

// The project document's view of the main window: its bars, status pane and
// progress bar, the application's Save command and the dialogs it asks.
class CMainFrameLink : public IDocumentFrame
{
public:
    explicit CMainFrameLink(CQuarnApp& app);
    ~CMainFrameLink() override;

    bool AskWallDefinition(int32_t width, int32_t height, WallDefinition& answer) override;
    bool AskNewSegment(bool closing, NewSegmentFields& fields) override;
    bool AskArcSegment(bool closing, ArcSegmentFields& fields) override;
    bool AskTilePlacement(int32_t& placement) override;
    int32_t AskTransferToDomal(bool changed) override;
    bool AskRemoveInvalidDecors(const QString& areaLabel, const std::list<CDecorating*>& decors,
                                int32_t invalidCount) override;
    bool RunFileSave() override;
    void FillCoordStack(const std::list<CCoords>& stack) override;
    int32_t SelectedCoordIndex() const override;
    QString CoordEditText() const override;
    void ReplaceCoordEntry(const QString& text) override;
    void SetNumericInput(int32_t x, int32_t y) override;
    void ShowMargins(int32_t x, int32_t y) override;
    void RefreshPatternBar() override;
    void ShowPatternBar(bool show) override;
    void ShowDatabaseBar(bool show) override;
    void ShowQuickBar(bool show) override;
    void SetNumericAngle(float degrees) override;
    void ShowPatternSteps(int32_t x, int32_t y) override;
    int32_t SelectedPatternItem() const override;
    QString PatternLabel() const override;
    void ShowPatternLabel(const QString& name) override;
    int32_t PatternGapField() const override;
    void ShowPatternGap(int32_t gap) override;
    QPoint PatternStepFields() const override;
    void ClearCatalogueBox(CatalogueBox box) override;
    void AddCatalogueBoxItem(CatalogueBox box, const QString& text) override;
    void SelectCatalogueBoxItem(CatalogueBox box, int32_t index) override;
    int32_t SelectedCatalogueBoxItem(CatalogueBox box) const override;
    void EnableCatalogueBox(CatalogueBox box, bool enable) override;
    void RepaintNow() override;
    void ShowStatusText(const QString& text) override;
    void SetStatusReady() override;
    void BeginProgress(int32_t stringId, int32_t range) override;
    void StepProgress() override;
    void EndProgress() override;
    void BeginJobProgress(const QString& text) override;
    bool ShowJobProgress(int32_t percent) override;
    void EndJobProgress() override;
    void SetStatusInfo(const QString& text) override;
    QString StatusText() const override;
    void ShowDocumentTitle(const QString& title) override;
    void ShowMissingTiles(const CMissingTileList& tiles, const QString& projectName, const QString& company) override;
    bool StartAutoSaveTimer(int32_t periodMs) override;
    void StopAutoSaveTimer() override;
    bool IsTilePanelListShown() const override;
    void EnableTilePanel(bool enable) override;
    void RefreshTilePanel() override;
    int32_t SelectTileInPanel(const CatalogueTileKey& key) override;
    void ShowTilePanel(bool show) override;
    void PlaceTilePanel(int32_t side) override;
    void EnableTilePanelAction(bool enable) override;
    void SetTilePanelPatternMode(bool patternDesign) override;
    QImage ResourceBitmap(int32_t id) const override;

private:
    CMainFrame* Frame() const;
    // The database bar's box; null without a frame.
    QComboBox* Box(CatalogueBox box) const;

    CQuarnApp& m_app;
    // The progress window of the long job that runs, if any, and its bar's
    // last percent.
    std::unique_ptr<CDialogPrintStatus> m_jobProgress;
    int32_t m_jobPercent = -1;
};
