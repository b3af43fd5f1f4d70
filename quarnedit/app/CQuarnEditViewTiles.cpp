// The tile list of the view: loading, filling, selection and narrowing.
#include "CDialogProgress.h"
#include "CDialogViewLanguage.h"
#include "CEditorState.h"
#include "CatalogCombo.h"
#include "CFilterToolbar.h"
#include "CMainFrame.h"
#include "CMainToolBar.h"
#include "CQuarnEditView.h"
#include "CatalogLists.h"
#include "EditorCommandIds.h"
#include "TileLoading.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

namespace {

constexpr uint32_t kLoadingTiles = 700;
constexpr uint32_t kPleaseRestart = 646;

// Shows the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack. A copy would take off one cursor more than was put on.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// Reads everything the view shows again, in the viewing language: languages, tiles, then the lists
// behind the combos. The filter bar, the form combos and the rows are filled only after that,
// since they draw on what was read. Without an open database it does nothing.
void CQuarnEditView::ReloadTiles()
{
    CEditorState& state = *m_context.state;
    if (!state.database)
        return;
    CatalogDatabase& database = *state.database;
    m_busy = true;
    state.tileEntries.RemoveAll();
    LoadLanguageList(database, state.languageList);
    ReadLanguageCount(database, state.LanguageRowCount(), state.languageCount);
    CMainToolBar* toolBar = m_frame.MainToolBar();
    toolBar->FillViewingLanguages(state.languageList, state.languageCount);
    // Languages count from 1 and combo positions from 0: viewing language 2 selects position 1.
    toolBar->viewingLanguageCombo()->setCurrentIndex(state.viewingLanguage - 1);
    {
        // This block holds the wait cursor and the progress window, so both are gone before the
        // filter bar and the rows are rebuilt.
        WaitCursor wait;
        CDialogProgress progress(this);
        const TileLoadResult result =
            LoadTileEntries(database, state.viewingLanguage, state.tileEntries, [&](int32_t done, int32_t total) {
                // The call with done at 0 sets up and shows the window; later calls only move the
                // bar. A load that never reports 0 therefore shows no window.
                if (done == 0) {
                    progress.SetRange(0, total);
                    progress.SetStep(1);
                    progress.SetPos(0);
                    progress.SetText(platform::LoadStr(kLoadingTiles));
                    progress.show();
                } else {
                    progress.StepIt();
                }
            });
        // Hidden first, so that it does not stay on screen beside the message boxes.
        progress.hide();
        // One box: why the list is not whole, and what to do.
        if (!result.ok)
            m_context.ui->messageBox(kPleaseRestart,
                                     result.error + QStringLiteral("\n\n") + platform::LoadStr(kPleaseRestart),
                                     platform::MessageIcon::Exclamation);
        // Geometry faults are told apart from a failed load, so one reload can bring up both
        // boxes.
        if (!result.faults.empty())
            m_context.ui->messageText(TileGeometryFaultReport(result.faults), platform::MessageIcon::Exclamation);
        const int language = state.viewingLanguage;
        LoadBrandList(database, state.brandList);
        LoadTypeList(database, language, state.typeList);
        LoadMaterialList(database, language, state.materialList);
        LoadStructureList(database, language, state.structureList);
        LoadGlossList(database, language, state.glossList);
        auto* itemLanguage = static_cast<QComboBox*>(Control(editcmd::kItemLanguageCombo));
        // A negative language count is raised to 0 before it is used as the number of items.
        FillCombo(itemLanguage, state.languageList, std::max(state.languageCount, 0));
        itemLanguage->setCurrentIndex(language - 1);
        QApplication::beep();
    }
    RefillFilterBar();
    RefillFormCombos();
    // Has to come before FillTileList, which takes over only the entries marked visible.
    state.tileEntries.ApplyFilter();
    FillTileList();
    m_busy = false;
}

// Rebuilds the three filter combos from the narrowing ids, from brand down to serie. It stops at
// the first level that is not narrowed and leaves the levels below it reset and disabled, because
// their lists depend on the choice above.
void CQuarnEditView::RefillFilterBar()
{
    CEditorState& state = *m_context.state;
    CTileEntryList& entries = state.tileEntries;
    CFilterToolbar* bar = m_frame.FilterToolBar();
    bar->RefillCombo(CFilterToolbar::Brand, state.brandList);
    bar->Combo(CFilterToolbar::Brand)->setEnabled(true);
    if (entries.brandNarrowing == CTileEntryList::kAll) {
        ResetFilterBar(true);
        return;
    }
    // A brand deleted meanwhile shows the "all" item; its id stays the
    // narrowing until the user chooses.
    bar->Combo(CFilterToolbar::Brand)->setCurrentIndex(PositionOf(state.brandList, entries.brandNarrowing) + 1);
    LoadFilterFamilyList(*state.database, state.viewingLanguage, entries.brandNarrowing, state.filterFamilyList);
    bar->RefillCombo(CFilterToolbar::Family, state.filterFamilyList);
    bar->Combo(CFilterToolbar::Family)->setEnabled(true);
    if (entries.familyNarrowing == CTileEntryList::kAll) {
        bar->ResetCombo(CFilterToolbar::Serie);
        bar->Combo(CFilterToolbar::Serie)->setEnabled(false);
        return;
    }
    // Item 0 is "all", so list position 2 is item 3. A family no longer in the list falls back to
    // item 0, as with the brand.
    bar->Combo(CFilterToolbar::Family)
        ->setCurrentIndex(PositionOf(state.filterFamilyList, entries.familyNarrowing) + 1);
    LoadFilterSerieList(*state.database, state.viewingLanguage, entries.familyNarrowing, state.filterSerieList);
    bar->RefillCombo(CFilterToolbar::Serie, state.filterSerieList);
    bar->Combo(CFilterToolbar::Serie)->setEnabled(true);
    bar->Combo(CFilterToolbar::Serie)
        ->setCurrentIndex(entries.serieNarrowing == CTileEntryList::kAll
                              ? 0
                              : PositionOf(state.filterSerieList, entries.serieNarrowing) + 1);
}

// Changes only the combos. The narrowing ids in the tile entries stay as they are, so a caller
// that wants the filter itself gone must reset them too, as OnBrandChoice does.
void CQuarnEditView::ResetFilterBar(bool enableBrand)
{
    CFilterToolbar* bar = m_frame.FilterToolBar();
    bar->Combo(CFilterToolbar::Brand)->setCurrentIndex(0);
    bar->Combo(CFilterToolbar::Brand)->setEnabled(enableBrand);
    for (const CFilterToolbar::Level level : {CFilterToolbar::Family, CFilterToolbar::Serie}) {
        bar->ResetCombo(level);
        bar->Combo(level)->setEnabled(false);
    }
}

void CQuarnEditView::RefillFormCombos()
{
    const CEditorState& state = *m_context.state;
    // Ties the control id of each form combo to the list that fills it. The cast below is
    // unchecked, so each id must belong to a combo box.
    const std::pair<int, const IdNameList*> combos[] = {
        {1016, &state.brandList}, {1022, &state.typeList}, {1024, &state.materialList},
        {1026, &state.structureList}, {1028, &state.glossList}};
    for (const auto& [id, list] : combos)
        FillCombo(static_cast<QComboBox*>(Control(id)), *list);
}

// Rebuilds the rows from the visible entries, in their order. A row number is thus a position
// among the visible tiles, not an index into all entries: if the first of three entries is hidden,
// row 0 is the second entry.
void CQuarnEditView::FillTileList()
{
    const CTileEntryList& entries = m_context.state->tileEntries;
    WaitCursor wait;
    {
        // Keeps the tree from signalling selection changes while its rows are replaced. The
        // counter and the buttons are therefore brought up to date by hand below.
        const QSignalBlocker quiet(m_tileList);
        m_tileList->clear();
        QList<QTreeWidgetItem*> rows;
        for (const TileEntry& entry : entries.Entries()) {
            if (!entry.visible)
                continue;
            rows << new QTreeWidgetItem(QStringList{entry.title, entry.brandShortName, entry.familyName,
                                                    entry.serieName, QString::number(entry.id)});
        }
        // Added in one call, which spares the tree an update for each row.
        m_tileList->addTopLevelItems(rows);
    }
    UpdateCounter();
    Control(editcmd::kAddButton)->setEnabled(true);
    Control(editcmd::kOverwriteButton)->setEnabled(true);
}

// Shows the number of visible tiles, or the first selected row before it. With rows 4 and 7
// selected among 120 the text is "5 / 120 ", as rows count from 0; with no selection it is "120 ".
void CQuarnEditView::UpdateCounter()
{
    const int32_t visible = m_context.state->tileEntries.VisibleCount();
    const QList<QTreeWidgetItem*> selected = m_tileList->selectedItems();
    if (selected.isEmpty()) {
        m_counter->setText(QStringLiteral("%1 ").arg(visible));
        return;
    }
    // Starts one past the last row, so that any selected row is lower. The smallest index is
    // searched for because the selection need not come in row order.
    int first = m_tileList->topLevelItemCount();
    for (QTreeWidgetItem* item : selected)
        first = std::min(first, m_tileList->indexOfTopLevelItem(item));
    m_counter->setText(QStringLiteral("%1 / %2 ").arg(first + 1).arg(visible));
}

// Brings the counter, the form and the buttons in line with the selection. An emptied selection
// still updates the counter and the form, then returns before the find position, the flag and the
// buttons are touched.
void CQuarnEditView::OnTileSelectionChanged()
{
    UpdateCounter();
    FillFormFromSelection();
    const QList<QTreeWidgetItem*> selected = m_tileList->selectedItems();
    if (selected.isEmpty())
        return;
    int first = m_tileList->topLevelItemCount();
    for (QTreeWidgetItem* item : selected)
        first = std::min(first, m_tileList->indexOfTopLevelItem(item));
    // A row the user picks becomes the new find position; one selected by OnSelectRow leaves it
    // alone.
    if (!m_selectionByProgram)
        m_context.state->tileEntries.SetFindPosition(first);
    m_selectionByProgram = false;
    // Adding and overwriting are offered for a single row only; with two or more selected both
    // buttons go off.
    const bool single = selected.size() == 1;
    Control(editcmd::kAddButton)->setEnabled(single);
    Control(editcmd::kOverwriteButton)->setEnabled(single);
}

// Selects one row on behalf of the program, marked by the flag so that the find position stays. A
// row number outside the list gives no item and changes nothing.
void CQuarnEditView::OnSelectRow(int row)
{
    QTreeWidgetItem* item = m_tileList->topLevelItem(row);
    if (!item)
        return;
    m_selectionByProgram = true;
    m_tileList->clearSelection();
    // Set again because clearing the selection may already have run OnTileSelectionChanged, which
    // can use up the flag; it must hold for the selection that follows.
    m_selectionByProgram = true;
    item->setSelected(true);
    m_tileList->scrollToItem(item, QAbstractItemView::EnsureVisible);
}

void CQuarnEditView::OnViewingLanguage()
{
    CEditorState& state = *m_context.state;
    const int position = m_frame.MainToolBar()->viewingLanguageCombo()->currentIndex();
    // Position 1 means language 2. The last test ignores a choice of the current language, so the
    // index that ReloadTiles sets itself would not start another reload.
    if (position == -1 || position + 1 > state.LanguageRowCount() || position + 1 == state.viewingLanguage)
        return;
    state.SetViewingLanguage(position + 1);
    ReloadTiles();
}

void CQuarnEditView::OnReadingLanguage()
{
    CEditorState& state = *m_context.state;
    CDialogViewLanguage dialog(state, this);
    // The choice is taken over only after OK, and the tiles are read again only if TakeChoice
    // reports true.
    if (m_context.ui->runModal(dialog) == platform::kDialogOk && dialog.TakeChoice(state))
        ReloadTiles();
}

void CQuarnEditView::OnBrandChoice()
{
    CEditorState& state = *m_context.state;
    CTileEntryList& entries = state.tileEntries;
    CFilterToolbar* bar = m_frame.FilterToolBar();
    // Without the "all" item at 0, positions match the brand list: item 3 is entry 2, "all" is -1,
    // and a combo with no current item gives -2, which is ignored.
    const int position = bar->Combo(CFilterToolbar::Brand)->currentIndex() - 1;
    if (position < -1)
        return;
    if (position == -1) {
        if (entries.brandNarrowing == CTileEntryList::kAll)
            return;
        ResetFilterBar(true);
        entries.ResetNarrowing();
        // With the narrowing gone, the entries need testing only if the other filter is still on;
        // otherwise all are shown.
        if (entries.filterActive)
            entries.ApplyFilter();
        else
            entries.ShowAllTiles();
    } else {
        const int32_t brand = state.brandList.at(position).id;
        if (brand == entries.brandNarrowing)
            return;
        entries.brandNarrowing = brand;
        // Family and serie ids belong to the former brand, so they are dropped before the filter
        // runs; kept, they could hide all tiles of the new one.
        entries.familyNarrowing = entries.serieNarrowing = CTileEntryList::kAll;
        LoadFilterFamilyList(*state.database, state.viewingLanguage, brand, state.filterFamilyList);
        bar->RefillCombo(CFilterToolbar::Family, state.filterFamilyList);
        bar->Combo(CFilterToolbar::Family)->setEnabled(true);
        bar->ResetCombo(CFilterToolbar::Serie);
        bar->Combo(CFilterToolbar::Serie)->setEnabled(false);
        entries.ApplyFilter();
    }
    FillTileList();
}

// Works like OnBrandChoice one level down. Choosing "all" keeps the brand narrowing, so the filter
// is applied in both cases instead of showing all tiles.
void CQuarnEditView::OnFamilyChoice()
{
    CEditorState& state = *m_context.state;
    CTileEntryList& entries = state.tileEntries;
    CFilterToolbar* bar = m_frame.FilterToolBar();
    const int position = bar->Combo(CFilterToolbar::Family)->currentIndex() - 1;
    if (position < -1)
        return;
    if (position == -1) {
        if (entries.familyNarrowing == CTileEntryList::kAll)
            return;
        bar->ResetCombo(CFilterToolbar::Serie);
        bar->Combo(CFilterToolbar::Serie)->setEnabled(false);
        entries.familyNarrowing = entries.serieNarrowing = CTileEntryList::kAll;
    } else {
        const int32_t family = state.filterFamilyList.at(position).id;
        if (family == entries.familyNarrowing)
            return;
        entries.familyNarrowing = family;
        entries.serieNarrowing = CTileEntryList::kAll;
        LoadFilterSerieList(*state.database, state.viewingLanguage, family, state.filterSerieList);
        bar->RefillCombo(CFilterToolbar::Serie, state.filterSerieList);
        bar->Combo(CFilterToolbar::Serie)->setEnabled(true);
    }
    entries.ApplyFilter();
    FillTileList();
}

void CQuarnEditView::OnSerieChoice()
{
    CEditorState& state = *m_context.state;
    CTileEntryList& entries = state.tileEntries;
    const int position = m_frame.FilterToolBar()->Combo(CFilterToolbar::Serie)->currentIndex() - 1;
    if (position < -1)
        return;
    // "All" is turned into kAll first, so the one comparison below catches an unchanged choice of
    // either kind. There is no lower level to reset.
    const int32_t serie = position == -1 ? CTileEntryList::kAll : state.filterSerieList.at(position).id;
    if (serie == entries.serieNarrowing)
        return;
    entries.serieNarrowing = serie;
    entries.ApplyFilter();
    FillTileList();
}
