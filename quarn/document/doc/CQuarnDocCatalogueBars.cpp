// The catalogue bar's side of the document: the database, brand, family and
// series boxes, the catalogue connection and the catalogue tile list, and
// which catalogue tiles the selection and the filter leave visible.
#include "doc/CQuarnDoc.h"
#include "doc/ICatalogueBar.h"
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

namespace {

// The path ResetCatalogueBars puts into activePath when no database is active.
const QString kNoCatalogue = QStringLiteral("fliesen.mdb");

using Box = ICatalogueBar::CatalogueBox;

// The lighting of one structure and gloss pair, read once per tile list.
struct Lighting
{
    // False when the lighting could not be read. That result is kept in the map too, so the same
    // pair is not asked for again.
    bool found = false;
    float ambient = 0, diffuse = 0, mirror = 0, lustre = 0;
    uint8_t tileColor[3] = {0, 0, 0};
    uint8_t mirrorColor[3] = {0, 0, 0};
};

} // namespace

// Gives the number that ends the language columns in the SQL below: 2 turns Family%1 into Family2.
// Without an active database, or with an index outside 1 to kMaxLanguages, it is 1, so the column
// name stays within the supported range.
int32_t CQuarnDoc::CatalogueLanguage() const
{
    const int32_t index = m_tileDatabases.activeDatabase ? m_tileDatabases.activeDatabase->languageIndex : 1;
    return index >= 1 && index <= CTileDatabase::kMaxLanguages ? index : 1;
}

// n counts the filled slots, not the slots themselves: with slots 0 and 3 filled, n = 1 picks slot
// 3. This matches the items of FillDatabaseBox, which also skips empty slots. On an error the
// active database and its path stay as they were.
int32_t CQuarnDoc::SelectDatabase(int32_t n)
{
    if (n < 0 || n >= kDatabaseSlots)
        return kDatabaseIdOutOfRange;
    int32_t used = 0;
    for (auto& database : m_tileDatabases.bySlot) {
        if (!database)
            continue;
        if (used++ == n) {
            m_tileDatabases.activeDatabase = database.get();
            m_tileDatabases.activePath = database->path;
            return 0;
        }
    }
    return kDatabaseSlotEmpty;
}

void CQuarnDoc::FillDatabaseBox(int32_t item)
{
    m_frame.catalogueBar->ClearCatalogueBox(Box::Database);
    for (const auto& database : m_tileDatabases.bySlot) {
        if (database)
            m_frame.catalogueBar->AddCatalogueBoxItem(Box::Database, database->alias);
    }
    m_frame.catalogueBar->EnableCatalogueBox(Box::Database, m_tileDatabases.openCount > 0);
    // The item is a position among the listed databases, the same number SelectDatabase expects.
    if (m_tileDatabases.openCount > 0)
        m_frame.catalogueBar->SelectCatalogueBoxItem(Box::Database, item);
}

// Opens the file at activePath, so SelectDatabase has to come first. The previous connection is
// given up before the new one is tried; after a failure catalogueDb is null, which
// FillCatalogueBox and LoadCatalogueTiles answer with kDatabaseError.
bool CQuarnDoc::ConnectCatalogue()
{
    m_tileDatabases.catalogueDb = std::make_unique<CatalogDatabase>();
    QString error;
    if (OpenCatalogueFile(*m_tileDatabases.catalogueDb, m_tileDatabases.activePath, error))
        return true;
    m_tileDatabases.catalogueDb.reset();
    ShowDatabaseError(Ui(), error);
    return false;
}

void CQuarnDoc::DropCatalogue()
{
    m_tileDatabases.catalogueTiles.RemoveAll();
    ResetCatalogueBars();
}

// Starts a newly selected database with its boxes on "all". The result tells whether the
// connection was made, not whether boxes or tiles were filled.
int32_t CQuarnDoc::OpenCatalogue()
{
    if (!ConnectCatalogue()) {
        DropCatalogue();
        return catalogue::kDatabaseError;
    }
    // The order matters: filling the brand box sets brandId, which the family query reads, and
    // filling the family box sets familyId, which the series query reads.
    FillBrandBox(0);
    m_frame.catalogueBar->EnableCatalogueBox(Box::Brand, true);
    FillFamilyBox(0);
    // A family can be chosen once a brand is, and a series once a family is, so both boxes start
    // disabled.
    m_frame.catalogueBar->EnableCatalogueBox(Box::Family, false);
    FillSeriesBox(0);
    m_frame.catalogueBar->EnableCatalogueBox(Box::Series, false);
    LoadCatalogueTiles();
    if (m_tileDatabases.filterOn)
        m_tileDatabases.catalogueTiles.ApplyFilter();
    m_tileDatabases.catalogueTiles.RebuildIcons();
    return 0;
}

// Shared by the brand, family and series boxes. The SQL must give the id in the first column and
// the name in the second, with one placeholder if a key is passed. Box, lists and active id are
// touched after rows have arrived; on a failed query or an empty result they keep what they had.
int32_t CQuarnDoc::FillCatalogueBox(Box box, const QString& sql, std::optional<int32_t> key, int32_t item)
{
    if (!m_tileDatabases.catalogueDb)
        return catalogue::kDatabaseError;
    CatalogDatabase& file = *m_tileDatabases.catalogueDb;
    QSqlQuery query(file.Connection());
    query.setForwardOnly(true);
    if (!file.Prepare(query, sql)) {
        ShowDatabaseError(Ui(), file.LastError());
        return catalogue::kDatabaseError;
    }
    if (key)
        query.addBindValue(*key);
    if (!file.Run(query)) {
        ShowDatabaseError(Ui(), file.LastError());
        return catalogue::kDatabaseError;
    }
    // Both lists run in step: position i of one belongs to position i of the other.
    std::vector<int32_t> ids;
    QStringList names;
    while (query.next()) {
        ids.push_back(LongValue(query.value(0)));
        names << TextValue(query.value(1));
    }
    if (ids.empty())
        return catalogue::kDatabaseError;
    // The ids are sorted along with the names, otherwise a box item would lead to the wrong id.
    SortCatalogueNames(ids, names);

    // Picks the text and the document's lists, id and index for this box, so that the code below
    // is written once. The pointers lead into m_tileDatabases; a box that is neither brand nor
    // family is handled as series.
    const auto [allText, idList, nameList, activeId, index] =
        box == Box::Brand    ? std::tuple(kStrAllBrands, &m_tileDatabases.brandIds, &m_tileDatabases.brandNames,
                                          &m_tileDatabases.brandId, &m_tileDatabases.brandIndex)
        : box == Box::Family ? std::tuple(kStrAllFamilies, &m_tileDatabases.familyIds, &m_tileDatabases.familyNames,
                                          &m_tileDatabases.familyId, &m_tileDatabases.familyIndex)
                             : std::tuple(kStrAllSeries, &m_tileDatabases.serieIds, &m_tileDatabases.serieNames,
                                          &m_tileDatabases.serieId, &m_tileDatabases.serieIndex);
    m_frame.catalogueBar->ClearCatalogueBox(box);
    // The "all" entry takes item 0, so names start at item 1 and item 3 belongs to the id at
    // position 2.
    m_frame.catalogueBar->AddCatalogueBoxItem(box, platform::LoadStr(allText));
    *idList = std::move(ids);
    *nameList = names;
    for (const QString& name : names)
        m_frame.catalogueBar->AddCatalogueBoxItem(box, name);
    // With 4 names, items 0 to 4 are kept and 5 or -1 becomes 0. A family item also falls back to
    // 0 while no brand is chosen, and a series item while no family is.
    const int32_t count = static_cast<int32_t>(nameList->size());
    // A saved position past the box reads as "all".
    if (item > count || item < 0 || (box == Box::Family && m_tileDatabases.brandId == kAllOrNone)
        || (box == Box::Series && m_tileDatabases.familyId == kAllOrNone))
        item = 0;
    m_frame.catalogueBar->SelectCatalogueBoxItem(box, item);
    *activeId = item > 0 ? (*idList)[item - 1] : kAllOrNone;
    *index = item;
    return 0;
}

int32_t CQuarnDoc::FillBrandBox(int32_t item)
{
    return FillCatalogueBox(Box::Brand, QStringLiteral("SELECT ID, ShortName FROM tl_Brand ORDER BY rowid"),
                            std::nullopt, item);
}

int32_t CQuarnDoc::FillFamilyBox(int32_t item)
{
    // A column name cannot be bound as a value, so the language number is put into the SQL text,
    // while the brand id is bound.
    const QString n = QString::number(CatalogueLanguage());
    if (m_tileDatabases.brandId == kAllOrNone)
        return FillCatalogueBox(Box::Family, QStringLiteral("SELECT ID, Family%1 FROM tl_Family ORDER BY rowid").arg(n),
                                std::nullopt, item);
    return FillCatalogueBox(Box::Family,
                            QStringLiteral("SELECT ID, Family%1 FROM tl_Family WHERE BrandID = ? ORDER BY rowid").arg(n),
                            m_tileDatabases.brandId, item);
}

// Lists the series by the narrowest choice made: those of the family, else those of the brand,
// else the whole table.
int32_t CQuarnDoc::FillSeriesBox(int32_t item)
{
    const QString n = QString::number(CatalogueLanguage());
    if (m_tileDatabases.familyId != kAllOrNone)
        return FillCatalogueBox(Box::Series,
                                QStringLiteral("SELECT ID, Serie%1 FROM tl_Serie WHERE FamilyID = ? ORDER BY rowid").arg(n),
                                m_tileDatabases.familyId, item);
    // The series is tied to a brand through its family, hence the join.
    if (m_tileDatabases.brandId != kAllOrNone)
        return FillCatalogueBox(Box::Series,
                                QStringLiteral("SELECT tl_Serie.ID, tl_Serie.Serie%1 FROM tl_Serie "
                                               "JOIN tl_Family ON tl_Serie.FamilyID = tl_Family.ID "
                                               "WHERE tl_Family.BrandID = ? ORDER BY tl_Serie.rowid")
                                    .arg(n),
                                m_tileDatabases.brandId, item);
    return FillCatalogueBox(Box::Series, QStringLiteral("SELECT ID, Serie%1 FROM tl_Serie ORDER BY rowid").arg(n),
                            std::nullopt, item);
}

// Sorts a stored name list together with its ids, because a box item finds its id by position. An
// unknown kind gives -1.
int32_t CQuarnDoc::SortCatalogueList(int32_t kind)
{
    switch (kind) {
    case 2: return SortCatalogueNames(m_tileDatabases.familyIds, m_tileDatabases.familyNames);
    case 3: return SortCatalogueNames(m_tileDatabases.serieIds, m_tileDatabases.serieNames);
    case 4: return SortCatalogueNames(m_tileDatabases.brandIds, m_tileDatabases.brandNames);
    default: return -1;
    }
}

// Replaces the catalogue list with the tiles of the connected database, sorted and all shown;
// callers apply box choice and filter afterwards. Rows that cannot be turned into a tile are
// skipped and reported together at the end. Returns 0 if at least one tile was loaded.
int32_t CQuarnDoc::LoadCatalogueTiles()
{
    // The flag is up just during the repaint, so that drawing done inside it can tell that a
    // reload is under way. The old list still exists at that point.
    m_tileDatabases.catalogueReloading = true;
    m_frame.mainWindow->RepaintNow();
    m_tileDatabases.catalogueReloading = false;
    m_tileDatabases.catalogueTiles.RemoveAll();
    if (!m_tileDatabases.catalogueDb || !m_tileDatabases.activeDatabase)
        return catalogue::kDatabaseError;
    CatalogDatabase& file = *m_tileDatabases.catalogueDb;

    // The count serves the progress display alone: if it fails, rows stays 0 and loading goes on.
    // The inner scope ends this query before the long one starts.
    int32_t rows = 0;
    {
        QSqlQuery count(file.Connection());
        if (file.Prepare(count, QStringLiteral("SELECT count(*) FROM tl_Tile")) && file.Run(count) && count.next())
            rows = LongValue(count.value(0));
    }
    QSqlQuery query(file.Connection());
    // The rows are read once from first to last, so Qt need not keep earlier ones.
    query.setForwardOnly(true);
    if (!file.Prepare(query, CatalogTileJoinSql(CatalogueLanguage(), TileLookupRows::Required)) || !file.Run(query)) {
        ShowDatabaseError(Ui(), file.LastError());
        return catalogue::kDatabaseError;
    }
    m_frame.statusPane->BeginProgress(kStrLoadingTiles, rows);
    // Many tiles share a structure and gloss: 500 tiles with 12 different pairs cost 12 lighting
    // reads instead of 500.
    std::map<std::pair<int32_t, int32_t>, Lighting> lightings;
    QStringList faults;
    while (query.next()) {
        const CatalogTileRow record = ReadCatalogTileRow(query);
        // The pointer owns the tile until it is appended, so the continue below frees a tile whose
        // row was faulty.
        auto tile = std::make_unique<CAreaTile>(*this);
        QString fault;
        if (!catalogue::FillTileFromRow(record, *tile, fault)) {
            faults << QStringLiteral("%1: %2").arg(record.title, fault);
            // A skipped row still counts as a step, or the progress would fall behind the rows
            // read.
            m_frame.statusPane->StepProgress();
            continue;
        }
        tile->databaseName = m_tileDatabases.activeDatabase->fileName;
        tile->databaseNumber = m_tileDatabases.activeDatabase->identifier;
        const std::pair key{record.structureId, record.glossId};
        auto found = lightings.find(key);
        if (found == lightings.end()) {
            // ReadTileLighting writes into a tile, so a temporary one receives the values before
            // they are stored in the map.
            CAreaTile probe(*this);
            Lighting lighting;
            lighting.found = catalogue::ReadTileLighting(file, probe, key.first, key.second) == 0;
            lighting.ambient = probe.ambient;
            lighting.diffuse = probe.diffuse;
            lighting.mirror = probe.mirror;
            lighting.lustre = probe.lustre;
            std::copy(std::begin(probe.tileColor), std::end(probe.tileColor), lighting.tileColor);
            std::copy(std::begin(probe.mirrorColor), std::end(probe.mirrorColor), lighting.mirrorColor);
            found = lightings.emplace(key, lighting).first;
        }
        // Without a lighting result the tile keeps the values it had after FillTileFromRow.
        if (found->second.found) {
            tile->ambient = found->second.ambient;
            tile->diffuse = found->second.diffuse;
            tile->mirror = found->second.mirror;
            tile->lustre = found->second.lustre;
            std::copy(std::begin(found->second.tileColor), std::end(found->second.tileColor), tile->tileColor);
            std::copy(std::begin(found->second.mirrorColor), std::end(found->second.mirrorColor), tile->mirrorColor);
        }
        // release() hands the tile over to the list; tile must not be used after this.
        m_tileDatabases.catalogueTiles.Append(tile.release());
        m_frame.statusPane->StepProgress();
    }
    m_frame.statusPane->EndProgress();
    m_frame.statusPane->SetStatusReady();
    m_tileDatabases.catalogueTiles.Sort();
    m_tileDatabases.catalogueTiles.ShowAll();
    // The message waits until the progress has ended, and names each faulty row by its title.
    if (!faults.isEmpty())
        Ui().messageText(DatabaseErrorText(faults.join(QLatin1Char('\n'))), platform::MessageIcon::Exclamation);
    return m_tileDatabases.catalogueTiles.Count() > 0 ? 0 : catalogue::kDatabaseError;
}

// With an active database just its box is filled again; connection and tiles stay. Without one,
// the first open database is opened, or the bars are reset if none is open.
void CQuarnDoc::ReloadCatalogueBars(int32_t item)
{
    if (m_tileDatabases.activeDatabase) {
        FillDatabaseBox(item);
        m_tileDatabases.activeIndex = item;
        return;
    }
    FillDatabaseBox(0);
    if (m_tileDatabases.openCount == 0) {
        ResetCatalogueBars();
    } else {
        m_frame.catalogueBar->EnableCatalogueBox(Box::Database, true);
        m_tileDatabases.activeIndex = 0;
        // SelectDatabase sets the path that OpenCatalogue connects to, so it has to run first.
        SelectDatabase(0);
        OpenCatalogue();
    }
    m_frame.tilePanel->RefreshTilePanel();
}

void CQuarnDoc::ResetCatalogueBars()
{
    // With no active database, CatalogueLanguage falls back to 1 and LoadCatalogueTiles ends with
    // an error after emptying the list.
    m_tileDatabases.activeDatabase = nullptr;
    m_tileDatabases.activePath = kNoCatalogue;
    m_tileDatabases.familyId = m_tileDatabases.serieId = kAllOrNone;
    m_tileDatabases.activeIndex = kAllOrNone;
    m_tileDatabases.familyIndex = m_tileDatabases.serieIndex = 0;
    for (const Box box : {Box::Database, Box::Brand, Box::Family, Box::Series})
        m_frame.catalogueBar->ClearCatalogueBox(box);
    // The database box is missing here since it has no "all" entry and stays empty.
    const std::pair<Box, uint32_t> allItems[] = {
        {Box::Brand, kStrAllBrands}, {Box::Family, kStrAllFamilies}, {Box::Series, kStrAllSeries}};
    for (const auto& [box, text] : allItems) {
        m_frame.catalogueBar->AddCatalogueBoxItem(box, platform::LoadStr(text));
        m_frame.catalogueBar->SelectCatalogueBoxItem(box, 0);
    }
    for (const Box box : {Box::Database, Box::Brand, Box::Family, Box::Series})
        m_frame.catalogueBar->EnableCatalogueBox(box, false);
}

// As the callers use it, the argument of FilterByCatalogue is 0 for the chosen series, 1 for the
// family and 2 for the brand.
void CQuarnDoc::ShowBrandTiles()
{
    m_tileDatabases.catalogueTiles.FilterByCatalogue(2);
}

// Works out the visible tiles anew from the stored box indexes. The narrowest choice decides: with
// a family and a series both set, just the series filter runs. The user's filter comes after that,
// and icons and panel follow once visibility is settled.
void CQuarnDoc::ApplyTileFilter()
{
    m_tileDatabases.catalogueTiles.ShowAll();
    if (m_tileDatabases.serieIndex != 0)
        m_tileDatabases.catalogueTiles.FilterByCatalogue(0);
    else if (m_tileDatabases.familyIndex != 0)
        m_tileDatabases.catalogueTiles.FilterByCatalogue(1);
    else if (m_tileDatabases.brandIndex != 0)
        ShowBrandTiles();
    if (m_tileDatabases.filterOn)
        m_tileDatabases.catalogueTiles.ApplyFilter();
    m_tileDatabases.catalogueTiles.RebuildIcons();
    m_frame.tilePanel->RefreshTilePanel();
}

// Gives the box's item if it differs from the stored one, and nothing for an unchanged or negative
// item. A change also frees the current tile's images, so this is more than a query.
std::optional<int32_t> CQuarnDoc::ChangedBoxItem(Box box, int32_t current)
{
    const int32_t item = m_frame.catalogueBar->SelectedCatalogueBoxItem(box);
    if (item == current || item < 0)
        return std::nullopt;
    // The list is marked anew: the current tile's pictures are made again
    // when it is shown.
    if (CAreaTile* tile = m_tileDatabases.catalogueTiles.Current())
        tile->FreeImages();
    return item;
}

// Common end of the brand, family and series choices, called after the tiles have been narrowed.
// boxIndex refers to the stored index of the box; ChangedBoxItem compares with it next time. It is
// set before the panel is refreshed.
void CQuarnDoc::FinishBoxChange(int32_t& boxIndex, int32_t item)
{
    if (m_tileDatabases.filterOn)
        m_tileDatabases.catalogueTiles.ApplyFilter();
    m_tileDatabases.catalogueTiles.RebuildIcons();
    boxIndex = item;
    m_frame.tilePanel->RefreshTilePanel();
}

int32_t CQuarnDoc::OnDatabaseSelected()
{
    const int32_t item = m_frame.catalogueBar->SelectedCatalogueBoxItem(Box::Database);
    // Choosing the active database again would reload its whole tile list, so it is ignored.
    if (item == m_tileDatabases.activeIndex || item < 0)
        return 0;
    m_tileDatabases.activeIndex = item;
    SelectDatabase(item);
    OpenCatalogue();
    m_frame.tilePanel->RefreshTilePanel();
    return 0;
}

int32_t CQuarnDoc::OnBrandSelected()
{
    if (const std::optional<int32_t> item = ChangedBoxItem(Box::Brand, m_tileDatabases.brandIndex))
        ChooseBrandItem(*item);
    return 0;
}

// Applies a brand choice to the ids, the lower boxes and the visible tiles. FindTileInCatalogue
// also calls it with 0 when a brand is not listed.
void CQuarnDoc::ChooseBrandItem(int32_t item)
{
    if (item == 0) {
        m_tileDatabases.familyIndex = m_tileDatabases.serieIndex = 0;
        m_tileDatabases.brandId = m_tileDatabases.familyId = m_tileDatabases.serieId = kAllOrNone;
        for (const Box box : {Box::Family, Box::Series}) {
            m_frame.catalogueBar->SelectCatalogueBoxItem(box, 0);
            m_frame.catalogueBar->EnableCatalogueBox(box, false);
        }
        m_tileDatabases.catalogueTiles.ShowAll();
    } else {
        // With 5 brands, item 3 takes the id at position 2, while item 6 lies past the list and
        // reads as "all".
        m_tileDatabases.brandId = item - 1 < static_cast<int32_t>(m_tileDatabases.brandIds.size())
                                      ? m_tileDatabases.brandIds[item - 1]
                                      : kAllOrNone;
        // brandId is set and familyId cleared before the boxes are filled, so that FillSeriesBox
        // lists the series of the whole brand instead of those of the former family.
        m_tileDatabases.familyId = m_tileDatabases.serieId = kAllOrNone;
        FillFamilyBox(0);
        FillSeriesBox(0);
        m_frame.catalogueBar->EnableCatalogueBox(Box::Family, true);
        m_frame.catalogueBar->EnableCatalogueBox(Box::Series, false);
        ShowBrandTiles();
    }
    FinishBoxChange(m_tileDatabases.brandIndex, item);
}

int32_t CQuarnDoc::OnFamilySelected()
{
    if (const std::optional<int32_t> item = ChangedBoxItem(Box::Family, m_tileDatabases.familyIndex))
        ChooseFamilyItem(*item);
    return 0;
}

void CQuarnDoc::ChooseFamilyItem(int32_t item)
{
    if (item == 0) {
        m_tileDatabases.serieIndex = 0;
        m_tileDatabases.familyId = m_tileDatabases.serieId = kAllOrNone;
        m_frame.catalogueBar->SelectCatalogueBoxItem(Box::Series, 0);
        m_frame.catalogueBar->EnableCatalogueBox(Box::Series, false);
        // Dropping the family leaves brandId as it is, so the view widens to the brand's tiles.
        ShowBrandTiles();
    } else {
        m_tileDatabases.familyId = item - 1 < static_cast<int32_t>(m_tileDatabases.familyIds.size())
                                       ? m_tileDatabases.familyIds[item - 1]
                                       : kAllOrNone;
        m_tileDatabases.serieId = kAllOrNone;
        // FillSeriesBox reads the familyId set above and puts the series box on "all".
        FillSeriesBox(0);
        m_frame.catalogueBar->EnableCatalogueBox(Box::Series, true);
        m_tileDatabases.catalogueTiles.FilterByCatalogue(1);
    }
    FinishBoxChange(m_tileDatabases.familyIndex, item);
}

int32_t CQuarnDoc::OnSeriesSelected()
{
    if (const std::optional<int32_t> item = ChangedBoxItem(Box::Series, m_tileDatabases.serieIndex))
        ChooseSeriesItem(*item);
    return 0;
}

void CQuarnDoc::ChooseSeriesItem(int32_t item)
{
    // Without a family the series box is disabled: its item is not kept.
    if (m_tileDatabases.familyId == kAllOrNone)
        return;
    if (item == 0) {
        m_tileDatabases.serieId = kAllOrNone;
        // "All" series means those of the chosen family, so the family filter is used.
        m_tileDatabases.catalogueTiles.FilterByCatalogue(1);
    } else {
        m_tileDatabases.serieId = item - 1 < static_cast<int32_t>(m_tileDatabases.serieIds.size())
                                      ? m_tileDatabases.serieIds[item - 1]
                                      : kAllOrNone;
        m_tileDatabases.catalogueTiles.FilterByCatalogue(0);
    }
    FinishBoxChange(m_tileDatabases.serieIndex, item);
}

// Puts the bars back to the positions saved in the project, going from database to brand to family
// to series because each fill depends on the choice before it.
void CQuarnDoc::RestoreCatalogueBars(const DatabasesXml& section)
{
    // A saved position past the open databases takes the last one: 5 with 2 open becomes 1.
    m_tileDatabases.activeIndex = std::min(section.actDB, m_tileDatabases.openCount - 1);
    FillDatabaseBox(m_tileDatabases.activeIndex);
    SelectDatabase(m_tileDatabases.activeIndex);
    // Ids from the earlier state must not steer the family and series queries; the fills below set
    // them again.
    m_tileDatabases.brandId = m_tileDatabases.familyId = m_tileDatabases.serieId = kAllOrNone;
    if (!ConnectCatalogue()) {
        DropCatalogue();
        return;
    }
    FillBrandBox(section.actManufacturer);
    m_frame.catalogueBar->EnableCatalogueBox(Box::Brand, true);
    FillFamilyBox(section.actFamily);
    // Goes by the index the fill settled on, not the saved one, which may have been turned into
    // "all".
    m_frame.catalogueBar->EnableCatalogueBox(Box::Family, m_tileDatabases.brandIndex > 0);
    FillSeriesBox(section.actSerie);
    m_frame.catalogueBar->EnableCatalogueBox(Box::Series, m_tileDatabases.familyIndex > 0);
    LoadCatalogueTiles();
    // LoadCatalogueTiles leaves all tiles shown; this narrows them to the restored boxes and
    // refreshes the panel.
    ApplyTileFilter();
}
