/*
 * Stands in for the document's frame where there is no window. Questions come back as not
 * confirmed, selections as -1, texts and pictures as empty, and calls that would show something do
 * nothing. No method keeps what it is given, so a value that was shown cannot be read back, and
 * calls may come in any order. Code using this frame must therefore cope with refusals and empty
 * answers.
 */
#include "doc/CNullDocumentFrame.h"

// The wall is left as the caller made it, so its fields mean nothing after false.
// CQuarnDoc::RunWallDefinition then leaves the project unchanged.
bool CNullDocumentFrame::AskWallDefinition(int32_t, int32_t, WallDefinition&) { return false; }
bool CNullDocumentFrame::AskNewSegment(bool, NewSegmentFields&) { return false; }
bool CNullDocumentFrame::AskArcSegment(bool, ArcSegmentFields&) { return false; }
bool CNullDocumentFrame::AskRemoveInvalidDecors(const QString&, const std::list<CDecorating*>&, int32_t)
{
    return false;
}
// False means not saved: CQuarnDoc::SaveModified then keeps the project open instead of letting it
// be replaced.
bool CNullDocumentFrame::RunFileSave() { return false; }
void CNullDocumentFrame::FillCoordStack(const std::list<CCoords>&) {}
// -1 stands for no selection; 0 could be taken for the first entry.
int32_t CNullDocumentFrame::SelectedCoordIndex() const { return -1; }
QString CNullDocumentFrame::CoordEditText() const { return {}; }
void CNullDocumentFrame::ReplaceCoordEntry(const QString&) {}
void CNullDocumentFrame::SetNumericInput(int32_t, int32_t) {}
void CNullDocumentFrame::ShowMargins(int32_t, int32_t) {}
void CNullDocumentFrame::RefreshPatternBar() {}
void CNullDocumentFrame::ShowPatternBar(bool) {}
void CNullDocumentFrame::ShowDatabaseBar(bool) {}
void CNullDocumentFrame::ShowQuickBar(bool) {}
void CNullDocumentFrame::SetNumericAngle(float) {}
void CNullDocumentFrame::ShowPatternSteps(int32_t, int32_t) {}
bool CNullDocumentFrame::AskTilePlacement(int32_t&) { return false; }
int32_t CNullDocumentFrame::AskTransferToDomal(bool) { return 2; }
int32_t CNullDocumentFrame::SelectedPatternItem() const { return -1; }
QString CNullDocumentFrame::PatternLabel() const { return {}; }
void CNullDocumentFrame::ShowPatternLabel(const QString&) {}
int32_t CNullDocumentFrame::PatternGapField() const { return 0; }
void CNullDocumentFrame::ShowPatternGap(int32_t) {}
// An empty QPoint is (0, 0), so both steps read as zero.
QPoint CNullDocumentFrame::PatternStepFields() const { return {}; }
void CNullDocumentFrame::ClearCatalogueBox(CatalogueBox) {}
void CNullDocumentFrame::AddCatalogueBoxItem(CatalogueBox, const QString&) {}
void CNullDocumentFrame::SelectCatalogueBoxItem(CatalogueBox, int32_t) {}
int32_t CNullDocumentFrame::SelectedCatalogueBoxItem(CatalogueBox) const { return -1; }
void CNullDocumentFrame::EnableCatalogueBox(CatalogueBox, bool) {}
void CNullDocumentFrame::RepaintNow() {}
void CNullDocumentFrame::ShowStatusText(const QString&) {}
void CNullDocumentFrame::SetStatusReady() {}
// No count is kept, so steps without a beginning or a missing end do no harm.
void CNullDocumentFrame::BeginProgress(int32_t, int32_t) {}
void CNullDocumentFrame::StepProgress() {}
void CNullDocumentFrame::EndProgress() {}
// Without a window nobody can cancel.
void CNullDocumentFrame::BeginJobProgress(const QString&) {}
bool CNullDocumentFrame::ShowJobProgress(int32_t) { return true; }
void CNullDocumentFrame::EndJobProgress() {}
void CNullDocumentFrame::SetStatusInfo(const QString&) {}
QString CNullDocumentFrame::StatusText() const { return {}; }
// Nothing is lost here, since CQuarnDoc::SetTitle keeps the title in the document too.
void CNullDocumentFrame::ShowDocumentTitle(const QString&) {}
void CNullDocumentFrame::ShowMissingTiles(const CMissingTileList&, const QString&, const QString&) {}
// Without a window there is no timer to set.
bool CNullDocumentFrame::StartAutoSaveTimer(int32_t) { return false; }
void CNullDocumentFrame::StopAutoSaveTimer() {}
bool CNullDocumentFrame::IsTilePanelListShown() const { return false; }
void CNullDocumentFrame::EnableTilePanel(bool) {}
void CNullDocumentFrame::RefreshTilePanel() {}
int32_t CNullDocumentFrame::SelectTileInPanel(const CatalogueTileKey&) { return -1; }
void CNullDocumentFrame::ShowTilePanel(bool) {}
void CNullDocumentFrame::PlaceTilePanel(int32_t) {}
void CNullDocumentFrame::EnableTilePanelAction(bool) {}
void CNullDocumentFrame::SetTilePanelPatternMode(bool) {}
// A null image with no size or pixels; test isNull() before relying on either.
QImage CNullDocumentFrame::ResourceBitmap(int32_t) const { return {}; }
