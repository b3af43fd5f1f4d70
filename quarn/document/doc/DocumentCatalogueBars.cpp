// The catalogue bar's side of the document: the database, brand, family and
// series boxes, the catalogue connection and the catalogue tile list, and
// which catalogue tiles the selection and the filter leave visible.
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentServices.h"
#include "doc/DocumentDatabases.h"
#include "doc/DocumentFrame.h"
#include "doc/parts/ICatalogueBar.h"
#include "doc/IMainWindow.h"
#include "doc/IStatusPane.h"
#include "doc/ITilePanel.h"

#include "catalogue/CTileDatabase.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/CatalogueQueries.h"
#include "projectfile/DatabasesXml.h"

#include "tile/CAreaTile.h"

#include "CatalogDatabase.h"
#include "CatalogTileRow.h"
#include "CatalogValue.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "EngineStringIds.h"
#include "FrameStringIds.h"

#include <QSqlQuery>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The path the bar holds while no database is active; ResetCatalogueBars puts it in place of the
// last one.
const QString kNoCatalogue = QStringLiteral("fliesen.mdb");

using Box = ICatalogueBar::CatalogueBox;

// The lighting of one structure and gloss pair, read once per tile list.
struct Lighting
{
    // False when the lighting read gave no values. The entry is cached all the same, so the pair
    // is not looked up again and its tiles keep the values they already have.
    bool found = false;
    float ambient = 0, diffuse = 0, mirror = 0, lustre = 0;
    uint8_t tileColor[3] = {0, 0, 0};
    uint8_t mirrorColor[3] = {0, 0, 0};
};

} // namespace

DocumentCatalogue::DocumentCatalogue(const DocumentPartContext& context, const EngineRoles& roles)
    : DocumentPart(context), m_tiles(roles)
{
    // Zero entries stand in until FillCatalogueBox replaces each vector whole. The sizes are not
    // limits: a filled box has as many IDs as its query returned rows.
    m_bar.brand.ids.assign(5, 0);
    m_bar.family.ids.assign(20, 0);
    m_bar.serie.ids.assign(20, 0);
}

// LoadCatalogueTiles hands the tiles over as released pointers, so no smart pointer here frees
// them; the list is emptied explicitly.
DocumentCatalogue::~DocumentCatalogue() { m_tiles.RemoveAll(); }

// The number is appended to column names, so it has to lie between 1 and kMaxLanguages. An index
// of 0 or one past the maximum reads as 1, which makes FillFamilyBox select Family1. Without an
// active database the answer is also 1.
int32_t DocumentCatalogue::CatalogueLanguage() const
{
    const int32_t index = Databases().activeDatabase ? Databases().activeDatabase->languageIndex : 1;
    return index >= 1 && index <= CTileDatabase::kMaxLanguages ? index : 1;
}

// Here n counts the occupied slots, not the slots themselves, because that is how FillDatabaseBox
// numbers its items. With slots 0 and 2 in use, n = 1 selects slot 2. On failure the active
// database and the path stay as they were. The slot keeps ownership; activeDatabase is a plain
// pointer into it.
int32_t DocumentCatalogue::SelectDatabase(int32_t n)
{
    if (n < 0 || n >= DocumentDatabases::kSlots)
        return DocumentDatabases::kDatabaseIdOutOfRange;
    int32_t used = 0;
    for (auto& database : Databases().bySlot) {
        if (!database)
            continue;
        // The count is compared before it is raised, so the first occupied slot answers to n = 0.
        if (used++ == n) {
            Databases().activeDatabase = database.get();
            m_bar.path = database->path;
            return 0;
        }
    }
    return DocumentDatabases::kDatabaseSlotEmpty;
}

// Empty slots are skipped and add no item. SelectDatabase counts in the same way, so a change to
// the order or the skipping here must be made there too.
void DocumentCatalogue::FillDatabaseBox(int32_t item)
{
    Doc().Frame().catalogueBar->ClearCatalogueBox(Box::Database);
    for (const auto& database : Databases().bySlot) {
        if (database)
            Doc().Frame().catalogueBar->AddCatalogueBoxItem(Box::Database, database->alias);
    }
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Database, Databases().openCount > 0);
    if (Databases().openCount > 0)
        Doc().Frame().catalogueBar->SelectCatalogueBoxItem(Box::Database, item);
}

// Opens the file at m_bar.path, so SelectDatabase has to run first. The previous connection is
// given up before the new file is tried; after a failure m_connection is null, which
// FillCatalogueBox and LoadCatalogueTiles test for.
bool DocumentCatalogue::ConnectCatalogue()
{
    m_connection = std::make_unique<CatalogDatabase>();
    QString error;
    if (OpenCatalogueFile(*m_connection, m_bar.path, error))
        return true;
    m_connection.reset();
    ShowDatabaseError(Doc().Ui(), error);
    return false;
}

// Leaves m_connection alone. OpenCatalogue and RestoreCatalogueBars come here after a failed
// ConnectCatalogue, which has already reset it.
void DocumentCatalogue::DropCatalogue()
{
    m_tiles.RemoveAll();
    ResetCatalogueBars();
}

void DocumentCatalogue::DropTiles() { m_tiles.RemoveAll(); }

// Unlike DropCatalogue, this keeps the active database and the bar's choices and gives up the
// tiles and the connection.
void DocumentCatalogue::CloseCatalogue()
{
    m_tiles.RemoveAll();
    m_connection.reset();
}

// Opens the active database with every box at its "all" item. A return of 0 means that the file
// was opened; the results of the box fills and of the tile load are not passed on.
int32_t DocumentCatalogue::OpenCatalogue()
{
    if (!ConnectCatalogue()) {
        DropCatalogue();
        return catalogue::kDatabaseError;
    }
    // The order matters: filling the brand box at item 0 settles brand.id, which FillFamilyBox
    // reads to choose its query, and FillSeriesBox reads both IDs.
    FillBrandBox(0);
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Brand, true);
    FillFamilyBox(0);
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Family, false);
    FillSeriesBox(0);
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Series, false);
    LoadCatalogueTiles();
    if (m_bar.filterOn)
        m_tiles.ApplyFilter();
    m_tiles.RebuildIcons();
    return 0;
}

// Expects a query whose columns are an ID and a name, with one placeholder if key is given. The
// rows are gathered in local lists first, so a failed read or an empty result returns an error
// with the box and its stored choice unchanged. Item 0 is the "all" entry, which shifts the rows
// by one: item n belongs to ids[n - 1].
int32_t DocumentCatalogue::FillCatalogueBox(Box box, const QString& sql, std::optional<int32_t> key, int32_t item)
{
    if (!m_connection)
        return catalogue::kDatabaseError;
    CatalogDatabase& file = *m_connection;
    QSqlQuery query(file.Connection());
    query.setForwardOnly(true);
    if (!file.Prepare(query, sql)) {
        ShowDatabaseError(Doc().Ui(), file.LastError());
        return catalogue::kDatabaseError;
    }
    // Bound after Prepare and only for queries with a placeholder; the unrestricted queries pass
    // no key.
    if (key)
        query.addBindValue(*key);
    std::vector<int32_t> ids;
    QStringList names;
    const bool read = file.ReadWatched([&file, &query, &ids, &names] {
        if (!file.Run(query))
            return false;
        while (query.next()) {
            ids.push_back(LongValue(query.value(0)));
            names << TextValue(query.value(1));
        }
        // next() returns false at the end of the rows and also on an error, so ReadToEnd decides
        // whether the lists are complete.
        return file.ReadToEnd(query);
    });
    if (!read) {
        ShowDatabaseError(Doc().Ui(), file.LastError());
        return catalogue::kDatabaseError;
    }
    if (ids.empty())
        return catalogue::kDatabaseError;
    // IDs and names are parallel lists and are sorted together, before they are stored and shown.
    // Sorting one alone would make a box item select another entry's ID.
    SortCatalogueNames(ids, names);

    // Picks the text of the "all" item and the stored choice that belong to the box; a box that is
    // neither brand nor family is taken as series.
    const auto [allText, choice] = box == Box::Brand    ? std::pair(kStrAllBrands, &m_bar.brand)
                                   : box == Box::Family ? std::pair(kStrAllFamilies, &m_bar.family)
                                                        : std::pair(kStrAllSeries, &m_bar.serie);
    Doc().Frame().catalogueBar->ClearCatalogueBox(box);
    Doc().Frame().catalogueBar->AddCatalogueBoxItem(box, platform::LoadStr(allText));
    choice->ids = std::move(ids);
    choice->names = names;
    for (const QString& name : names)
        Doc().Frame().catalogueBar->AddCatalogueBoxItem(box, name);
    // With three names the valid items are 0 to 3, so a saved 4 becomes 0. A family item also
    // falls back to 0 while no brand is chosen, and a series item while no family is, since the
    // box is disabled then.
    const int32_t count = static_cast<int32_t>(choice->names.size());
    // A saved position past the box reads as "all".
    if (item > count || item < 0 || (box == Box::Family && m_bar.brand.id == DocumentCatalogueBar::kAllOrNone)
        || (box == Box::Series && m_bar.family.id == DocumentCatalogueBar::kAllOrNone))
        item = 0;
    Doc().Frame().catalogueBar->SelectCatalogueBoxItem(box, item);
    // Item 2 takes ids[1]. The ID and the index are set together from the corrected item, so later
    // queries and filters see what the box really shows.
    choice->id = item > 0 ? choice->ids[item - 1] : DocumentCatalogueBar::kAllOrNone;
    choice->index = item;
    return 0;
}

// Brands are not restricted by another box, and their short name has no language column, so this
// query needs neither a key nor a language number.
int32_t DocumentCatalogue::FillBrandBox(int32_t item)
{
    return FillCatalogueBox(Box::Brand, QStringLiteral("SELECT ID, ShortName FROM tl_Brand ORDER BY rowid"),
                            std::nullopt, item);
}

// Reads m_bar.brand.id, so the brand has to be settled before the call. With "all" brands the
// families of the whole catalogue are listed.
int32_t DocumentCatalogue::FillFamilyBox(int32_t item)
{
    const QString n = QString::number(CatalogueLanguage());
    if (m_bar.brand.id == DocumentCatalogueBar::kAllOrNone)
        return FillCatalogueBox(Box::Family, QStringLiteral("SELECT ID, Family%1 FROM tl_Family ORDER BY rowid").arg(n),
                                std::nullopt, item);
    return FillCatalogueBox(Box::Family,
                            QStringLiteral("SELECT ID, Family%1 FROM tl_Family WHERE BrandID = ? ORDER BY rowid").arg(n),
                            m_bar.brand.id, item);
}

// The narrowest choice wins. A family ID restricts the series directly; with just a brand the
// query goes through tl_Family, because that is where BrandID is matched; with neither, all series
// are listed.
int32_t DocumentCatalogue::FillSeriesBox(int32_t item)
{
    const QString n = QString::number(CatalogueLanguage());
    if (m_bar.family.id != DocumentCatalogueBar::kAllOrNone)
        return FillCatalogueBox(Box::Series,
                                QStringLiteral("SELECT ID, Serie%1 FROM tl_Serie WHERE FamilyID = ? ORDER BY rowid").arg(n),
                                m_bar.family.id, item);
    if (m_bar.brand.id != DocumentCatalogueBar::kAllOrNone)
        return FillCatalogueBox(Box::Series,
                                QStringLiteral("SELECT tl_Serie.ID, tl_Serie.Serie%1 FROM tl_Serie "
                                               "JOIN tl_Family ON tl_Serie.FamilyID = tl_Family.ID "
                                               "WHERE tl_Family.BrandID = ? ORDER BY tl_Serie.rowid")
                                    .arg(n),
                                m_bar.brand.id, item);
    return FillCatalogueBox(Box::Series, QStringLiteral("SELECT ID, Serie%1 FROM tl_Serie ORDER BY rowid").arg(n),
                            std::nullopt, item);
}

// Works in two passes: the joined rows are first read into memory, then turned into tiles with the
// lighting looked up per pair. The list is emptied at the start, so it stays empty after a
// database error. On success all tiles are visible, and the caller applies the filters and
// rebuilds the icons. Returns 0 only if at least one tile was loaded.
int32_t DocumentCatalogue::LoadCatalogueTiles()
{
    // The flag is up just for this repaint, which takes place while the old tiles are still in the
    // list.
    m_reloading = true;
    Doc().Frame().mainWindow->RepaintNow();
    m_reloading = false;
    m_tiles.RemoveAll();
    if (!m_connection || !Databases().activeDatabase)
        return catalogue::kDatabaseError;
    CatalogDatabase& file = *m_connection;

    int32_t rows = 0;
    {
        // Only the progress bar's length: a failure shows no bar.
        QSqlQuery count(file.Connection());
        if (file.Prepare(count, QStringLiteral("SELECT count(*) FROM tl_Tile")) && file.Run(count) && count.next())
            rows = LongValue(count.value(0));
    }
    QSqlQuery query(file.Connection());
    query.setForwardOnly(true);
    std::vector<CatalogTileRow> records;
    // The rows are read to their end before the first tile is built, so the lighting queries below
    // do not run in the middle of this one.
    const bool read = file.Prepare(query, CatalogTileJoinSql(CatalogueLanguage(), TileLookupRows::Required))
                      && file.ReadWatched([&file, &query, &records] {
                             if (!file.Run(query))
                                 return false;
                             CatalogTileRowReader reader;
                             while (query.next())
                                 records.push_back(reader.Read(query));
                             return file.ReadToEnd(query);
                         });
    if (!read) {
        // Part of a catalogue is not the catalogue: nothing is shown.
        ShowDatabaseError(Doc().Ui(), file.LastError());
        return catalogue::kDatabaseError;
    }
    Doc().Frame().statusPane->BeginProgress(kStrLoadingTiles, rows);
    // Keyed by structure ID and gloss ID: fifty tiles that share the pair (3, 2) cost one lighting
    // read, not fifty.
    std::map<std::pair<int32_t, int32_t>, Lighting> lightings;
    QStringList faults;
    QString readError;
    for (const CatalogTileRow& record : records) {
        auto tile = std::make_unique<CAreaTile>(Doc().Roles());
        QString fault;
        // A row that cannot be turned into a tile is left out and its reason noted with the title.
        // The rest of the catalogue still loads, and the progress bar advances for the skipped row
        // too.
        if (!catalogue::FillTileFromRow(record, *tile, fault)) {
            faults << QStringLiteral("%1: %2").arg(record.title, fault);
            Doc().Frame().statusPane->StepProgress();
            continue;
        }
        tile->databaseName = Databases().activeDatabase->fileName;
        // ReloadDatabaseTiles compares this number to find the tiles that came from a given
        // database.
        tile->databaseNumber = Databases().activeDatabase->identifier;
        const std::pair key{record.structureId, record.glossId};
        auto found = lightings.find(key);
        if (found == lightings.end()) {
            // ReadTileLighting writes into a tile, so a temporary one receives the values and they
            // are copied into the cache entry.
            CAreaTile probe(Doc().Roles());
            Lighting lighting;
            const int32_t read = catalogue::ReadTileLighting(file, probe, key.first, key.second);
            // A database error ends the whole load, whereas another nonzero result just means no
            // lighting for this pair. Leaving by break rather than return lets the progress bar be
            // closed below.
            if (read == catalogue::kDatabaseError) {
                readError = file.LastError();
                break;
            }
            lighting.found = read == 0;
            lighting.ambient = probe.ambient;
            lighting.diffuse = probe.diffuse;
            lighting.mirror = probe.mirror;
            lighting.lustre = probe.lustre;
            std::copy(std::begin(probe.tileColor), std::end(probe.tileColor), lighting.tileColor);
            std::copy(std::begin(probe.mirrorColor), std::end(probe.mirrorColor), lighting.mirrorColor);
            found = lightings.emplace(key, lighting).first;
        }
        if (found->second.found) {
            tile->ambient = found->second.ambient;
            tile->diffuse = found->second.diffuse;
            tile->mirror = found->second.mirror;
            tile->lustre = found->second.lustre;
            std::copy(std::begin(found->second.tileColor), std::end(found->second.tileColor), tile->tileColor);
            std::copy(std::begin(found->second.mirrorColor), std::end(found->second.mirrorColor), tile->mirrorColor);
        }
        // Until this point the unique_ptr frees the tile if the loop skips it or breaks off; from
        // here the list holds it.
        m_tiles.Append(tile.release());
        Doc().Frame().statusPane->StepProgress();
    }
    // Reached after a full pass and after a break alike, so the progress display is ended before a
    // message is shown.
    Doc().Frame().statusPane->EndProgress();
    Doc().Frame().statusPane->SetStatusReady();
    if (!readError.isEmpty()) {
        // Part of a catalogue is not the catalogue: nothing is shown.
        m_tiles.RemoveAll();
        ShowDatabaseError(Doc().Ui(), readError);
        return catalogue::kDatabaseError;
    }
    m_tiles.Sort();
    m_tiles.ShowAll();
    // Skipped rows do not make the load fail. Their reasons are shown in one message, a line for
    // each, after the list is complete.
    if (!faults.isEmpty())
        Doc().Ui().messageText(DatabaseErrorText(faults.join(QLatin1Char('\n'))), platform::MessageIcon::Exclamation);
    return m_tiles.Count() > 0 ? 0 : catalogue::kDatabaseError;
}

// Counts as a change to the document, which ReloadCatalogueBars on its own does not.
void DocumentCatalogue::DatabaseListChanged(int32_t item)
{
    Doc().SetModifiedFlag();
    ReloadCatalogueBars(item);
}

// With an active database this just refills the database box and marks the item; the open
// catalogue and its tiles stay. Without one, the first open database is selected and opened, or
// the bar is reset if none is open.
void DocumentCatalogue::ReloadCatalogueBars(int32_t item)
{
    if (Databases().activeDatabase) {
        FillDatabaseBox(item);
        Databases().activeIndex = item;
        return;
    }
    FillDatabaseBox(0);
    if (Databases().openCount == 0) {
        ResetCatalogueBars();
    } else {
        Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Database, true);
        Databases().activeIndex = 0;
        // Has to come before OpenCatalogue, since it sets the path that ConnectCatalogue opens.
        SelectDatabase(0);
        OpenCatalogue();
    }
    Doc().Frame().tilePanel->RefreshTilePanel();
}

// Brings the bar to its state without a database: the database box is empty, the other three hold
// just their "all" item, and all four are disabled. The tiles are not touched; DropCatalogue
// removes them first.
void DocumentCatalogue::ResetCatalogueBars()
{
    Databases().activeDatabase = nullptr;
    m_bar.path = kNoCatalogue;
    m_bar.family.id = m_bar.serie.id = DocumentCatalogueBar::kAllOrNone;
    Databases().activeIndex = DocumentCatalogueBar::kAllOrNone;
    m_bar.family.index = m_bar.serie.index = 0;
    for (const Box box : {Box::Database, Box::Brand, Box::Family, Box::Series})
        Doc().Frame().catalogueBar->ClearCatalogueBox(box);
    const std::pair<Box, uint32_t> allItems[] = {
        {Box::Brand, kStrAllBrands}, {Box::Family, kStrAllFamilies}, {Box::Series, kStrAllSeries}};
    for (const auto& [box, text] : allItems) {
        Doc().Frame().catalogueBar->AddCatalogueBoxItem(box, platform::LoadStr(text));
        Doc().Frame().catalogueBar->SelectCatalogueBoxItem(box, 0);
    }
    for (const Box box : {Box::Database, Box::Brand, Box::Family, Box::Series})
        Doc().Frame().catalogueBar->EnableCatalogueBox(box, false);
}

void DocumentCatalogue::ShowBrandTiles()
{
    // The argument is the level to match, as the callers here use it: 0 for the series, 1 for the
    // family and 2 for the brand.
    m_tiles.FilterByCatalogue(2);
}

// Makes everything visible and then narrows it again, so the result does not depend on what was
// hidden before. Only the narrowest chosen box is applied: with family item 3 and series item 0
// the family level is used. The tile filter comes last, on top of that choice.
void DocumentCatalogue::ApplyTileFilter()
{
    m_tiles.ShowAll();
    if (m_bar.serie.index != 0)
        m_tiles.FilterByCatalogue(0);
    else if (m_bar.family.index != 0)
        m_tiles.FilterByCatalogue(1);
    else if (m_bar.brand.index != 0)
        ShowBrandTiles();
    if (m_bar.filterOn)
        m_tiles.ApplyFilter();
    m_tiles.RebuildIcons();
    Doc().Frame().tilePanel->RefreshTilePanel();
}

// Gives the newly selected item, or nothing if the box has no selection or still shows the
// remembered item. Choosing item 2 again while current is 2 therefore causes no refill and no new
// filtering.
std::optional<int32_t> DocumentCatalogue::ChangedBoxItem(Box box, int32_t current)
{
    const int32_t item = Doc().Frame().catalogueBar->SelectedCatalogueBoxItem(box);
    if (item == current || item < 0)
        return std::nullopt;
    // The list is marked anew: the current tile's pictures are made again
    // when it is shown.
    if (CAreaTile* tile = m_tiles.Current())
        tile->FreeImages();
    return item;
}

// The common end of the three Choose methods, called once they have set which tiles the boxes
// leave visible, because the tile filter works on top of that. boxIndex refers to the stored index
// of the changed box, against which ChangedBoxItem compares the next selection.
void DocumentCatalogue::FinishBoxChange(int32_t& boxIndex, int32_t item)
{
    if (m_bar.filterOn)
        m_tiles.ApplyFilter();
    m_tiles.RebuildIcons();
    boxIndex = item;
    Doc().Frame().tilePanel->RefreshTilePanel();
}

int32_t DocumentCatalogue::OnDatabaseSelected()
{
    const int32_t item = Doc().Frame().catalogueBar->SelectedCatalogueBoxItem(Box::Database);
    if (item == Databases().activeIndex || item < 0)
        return 0;
    // Stored before the catalogue is opened: if that fails, DropCatalogue resets the index along
    // with the rest of the bar.
    Databases().activeIndex = item;
    SelectDatabase(item);
    OpenCatalogue();
    Doc().Frame().tilePanel->RefreshTilePanel();
    return 0;
}

int32_t DocumentCatalogue::OnBrandSelected()
{
    if (const std::optional<int32_t> item = ChangedBoxItem(Box::Brand, m_bar.brand.index))
        ChooseBrandItem(*item);
    return 0;
}

// A new brand makes the family and series choices below it void, so both go back to "all" in
// either branch.
void DocumentCatalogue::ChooseBrandItem(int32_t item)
{
    if (item == 0) {
        m_bar.family.index = m_bar.serie.index = 0;
        m_bar.brand.id = m_bar.family.id = m_bar.serie.id = DocumentCatalogueBar::kAllOrNone;
        for (const Box box : {Box::Family, Box::Series}) {
            Doc().Frame().catalogueBar->SelectCatalogueBoxItem(box, 0);
            Doc().Frame().catalogueBar->EnableCatalogueBox(box, false);
        }
        m_tiles.ShowAll();
    } else {
        // Item 3 reads ids[2], because item 0 is the "all" entry. An item past the stored IDs is
        // treated as "all".
        m_bar.brand.id = item - 1 < static_cast<int32_t>(m_bar.brand.ids.size())
                                 ? m_bar.brand.ids[item - 1]
                                 : DocumentCatalogueBar::kAllOrNone;
        // Cleared before the boxes are filled, so that FillSeriesBox lists the series of the new
        // brand and cannot query by a family of the previous one.
        m_bar.family.id = m_bar.serie.id = DocumentCatalogueBar::kAllOrNone;
        FillFamilyBox(0);
        FillSeriesBox(0);
        Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Family, true);
        // The box already lists the brand's series but stays disabled until a family is chosen.
        Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Series, false);
        ShowBrandTiles();
    }
    FinishBoxChange(m_bar.brand.index, item);
}

int32_t DocumentCatalogue::OnFamilySelected()
{
    if (const std::optional<int32_t> item = ChangedBoxItem(Box::Family, m_bar.family.index))
        ChooseFamilyItem(*item);
    return 0;
}

// Going back to "all" families shows the tiles of the whole brand again; choosing one enables the
// series box with that family's series.
void DocumentCatalogue::ChooseFamilyItem(int32_t item)
{
    if (item == 0) {
        m_bar.serie.index = 0;
        m_bar.family.id = m_bar.serie.id = DocumentCatalogueBar::kAllOrNone;
        Doc().Frame().catalogueBar->SelectCatalogueBoxItem(Box::Series, 0);
        Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Series, false);
        ShowBrandTiles();
    } else {
        m_bar.family.id = item - 1 < static_cast<int32_t>(m_bar.family.ids.size())
                                  ? m_bar.family.ids[item - 1]
                                  : DocumentCatalogueBar::kAllOrNone;
        m_bar.serie.id = DocumentCatalogueBar::kAllOrNone;
        FillSeriesBox(0);
        Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Series, true);
        m_tiles.FilterByCatalogue(1);
    }
    FinishBoxChange(m_bar.family.index, item);
}

int32_t DocumentCatalogue::OnSeriesSelected()
{
    if (const std::optional<int32_t> item = ChangedBoxItem(Box::Series, m_bar.serie.index))
        ChooseSeriesItem(*item);
    return 0;
}

void DocumentCatalogue::ChooseSeriesItem(int32_t item)
{
    // Without a family the series box is disabled: its item is not kept.
    if (m_bar.family.id == DocumentCatalogueBar::kAllOrNone)
        return;
    if (item == 0) {
        m_bar.serie.id = DocumentCatalogueBar::kAllOrNone;
        // "All" series still means all series of the chosen family, so the filter goes back to the
        // family level rather than showing everything.
        m_tiles.FilterByCatalogue(1);
    } else {
        m_bar.serie.id = item - 1 < static_cast<int32_t>(m_bar.serie.ids.size())
                                 ? m_bar.serie.ids[item - 1]
                                 : DocumentCatalogueBar::kAllOrNone;
        m_tiles.FilterByCatalogue(0);
    }
    FinishBoxChange(m_bar.serie.index, item);
}

// Takes over positions and the filter switch only. The matching IDs are known once the boxes are
// filled, as RestoreCatalogueBars does.
void DocumentCatalogue::TakeSavedChoice(const DatabasesXml& section)
{
    m_bar.brand.index = section.actManufacturer;
    m_bar.family.index = section.actFamily;
    m_bar.serie.index = section.actSerie;
    m_bar.filterOn = section.filterOn;
}

// Just stores the switch; SwitchTileFilter also applies it to the tiles.
void DocumentCatalogue::TakeSavedFilter(bool on) { m_bar.filterOn = on; }

// Rebuilds the bar from the saved positions, from the outermost choice inwards: database, brand,
// family, series, then the tiles and their visibility.
void DocumentCatalogue::RestoreCatalogueBars(const DatabasesXml& section)
{
    // A saved database position past the open ones becomes the last: position 4 with two databases
    // open gives 1.
    Databases().activeIndex = std::min(section.actDB, Databases().openCount - 1);
    FillDatabaseBox(Databases().activeIndex);
    SelectDatabase(Databases().activeIndex);
    // If a box cannot be filled below, its ID stays at "all" and the next query is not restricted
    // by an old value.
    m_bar.brand.id = m_bar.family.id = m_bar.serie.id = DocumentCatalogueBar::kAllOrNone;
    if (!ConnectCatalogue()) {
        DropCatalogue();
        return;
    }
    FillBrandBox(section.actManufacturer);
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Brand, true);
    FillFamilyBox(section.actFamily);
    // Tests the index that FillBrandBox settled, not the saved one, which may have been dropped as
    // out of range.
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Family, m_bar.brand.index > 0);
    FillSeriesBox(section.actSerie);
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Series, m_bar.family.index > 0);
    LoadCatalogueTiles();
    ApplyTileFilter();
}
