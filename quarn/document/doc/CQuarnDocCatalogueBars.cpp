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
#include "CatalogValue.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <QSqlQuery>

#include <map>
#include <optional>
#include <utility>

namespace {

constexpr int32_t kStrLoadingTiles = 201;
constexpr uint32_t kStrAllBrands = 1069;
constexpr uint32_t kStrAllFamilies = 1070;
constexpr uint32_t kStrAllSeries = 1071;
const QString kNoCatalogue = QStringLiteral("fliesen.mdb");

using Box = ICatalogueBar::CatalogueBox;

// The lighting of one structure and gloss pair, read once per tile list.
struct Lighting
{
    bool found = false;
    float ambient = 0, diffuse = 0, mirror = 0, lustre = 0;
    uint8_t tileColor[3] = {0, 0, 0};
    uint8_t mirrorColor[3] = {0, 0, 0};
};

} // namespace

int32_t CQuarnDoc::CatalogueLanguage() const
{
    const int32_t index = m_pActiveDatabase ? m_pActiveDatabase->languageIndex : 1;
    return index >= 1 && index <= CTileDatabase::kMaxLanguages ? index : 1;
}

int32_t CQuarnDoc::SelectDatabase(int32_t n)
{
    if (n < 0 || n >= kDatabaseSlots)
        return kDatabaseIdOutOfRange;
    int32_t used = 0;
    for (const auto& database : m_databases) {
        if (!database)
            continue;
        if (used++ == n) {
            m_pActiveDatabase = database.get();
            m_activeDatabasePath = database->path;
            return 0;
        }
    }
    return kDatabaseSlotEmpty;
}

void CQuarnDoc::FillDatabaseBox(int32_t item)
{
    m_frame.catalogueBar->ClearCatalogueBox(Box::Database);
    for (const auto& database : m_databases) {
        if (database)
            m_frame.catalogueBar->AddCatalogueBoxItem(Box::Database, database->alias);
    }
    m_frame.catalogueBar->EnableCatalogueBox(Box::Database, m_databaseCount > 0);
    if (m_databaseCount > 0)
        m_frame.catalogueBar->SelectCatalogueBoxItem(Box::Database, item);
}

bool CQuarnDoc::ConnectCatalogue()
{
    m_pCatalogueDb = std::make_unique<CatalogDatabase>();
    QString error;
    if (OpenCatalogueFile(*m_pCatalogueDb, m_activeDatabasePath, error))
        return true;
    m_pCatalogueDb.reset();
    ShowDatabaseError(Ui(), error);
    return false;
}

void CQuarnDoc::DropCatalogue()
{
    m_catalogueTiles.RemoveAll();
    ResetCatalogueBars();
}

int32_t CQuarnDoc::OpenCatalogue()
{
    if (!ConnectCatalogue()) {
        DropCatalogue();
        return catalogue::kDatabaseError;
    }
    FillBrandBox(0);
    m_frame.catalogueBar->EnableCatalogueBox(Box::Brand, true);
    FillFamilyBox(0);
    m_frame.catalogueBar->EnableCatalogueBox(Box::Family, false);
    FillSeriesBox(0);
    m_frame.catalogueBar->EnableCatalogueBox(Box::Series, false);
    LoadCatalogueTiles();
    if (m_filterOn)
        m_catalogueTiles.ApplyFilter();
    m_catalogueTiles.RebuildIcons();
    return 0;
}

int32_t CQuarnDoc::FillCatalogueBox(Box box, const QString& sql, std::optional<int32_t> key, int32_t item)
{
    if (!m_pCatalogueDb)
        return catalogue::kDatabaseError;
    CatalogDatabase& file = *m_pCatalogueDb;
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
    std::vector<int32_t> ids;
    QStringList names;
    while (query.next()) {
        ids.push_back(LongValue(query.value(0)));
        names << TextValue(query.value(1));
    }
    if (ids.empty())
        return catalogue::kDatabaseError;
    SortCatalogueNames(ids, names);

    const auto [allText, idList, nameList, activeId, index] =
        box == Box::Brand    ? std::tuple(kStrAllBrands, &m_brandIds, &m_brandNames, &m_brandId, &m_brandIndex)
        : box == Box::Family ? std::tuple(kStrAllFamilies, &m_familyIds, &m_familyNames, &m_familyId, &m_familyIndex)
                             : std::tuple(kStrAllSeries, &m_serieIds, &m_serieNames, &m_serieId, &m_serieIndex);
    m_frame.catalogueBar->ClearCatalogueBox(box);
    m_frame.catalogueBar->AddCatalogueBoxItem(box, platform::LoadStr(allText));
    *idList = std::move(ids);
    *nameList = names;
    for (const QString& name : names)
        m_frame.catalogueBar->AddCatalogueBoxItem(box, name);
    const int32_t count = static_cast<int32_t>(nameList->size());
    // A saved position past the box reads as "all".
    if (item > count || item < 0 || (box == Box::Family && m_brandId == kAllOrNone)
        || (box == Box::Series && m_familyId == kAllOrNone))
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
    const QString n = QString::number(CatalogueLanguage());
    if (m_brandId == kAllOrNone)
        return FillCatalogueBox(Box::Family, QStringLiteral("SELECT ID, Family%1 FROM tl_Family ORDER BY rowid").arg(n),
                                std::nullopt, item);
    return FillCatalogueBox(Box::Family,
                            QStringLiteral("SELECT ID, Family%1 FROM tl_Family WHERE BrandID = ? ORDER BY rowid").arg(n),
                            m_brandId, item);
}

int32_t CQuarnDoc::FillSeriesBox(int32_t item)
{
    const QString n = QString::number(CatalogueLanguage());
    if (m_familyId != kAllOrNone)
        return FillCatalogueBox(Box::Series,
                                QStringLiteral("SELECT ID, Serie%1 FROM tl_Serie WHERE FamilyID = ? ORDER BY rowid").arg(n),
                                m_familyId, item);
    if (m_brandId != kAllOrNone)
        return FillCatalogueBox(Box::Series,
                                QStringLiteral("SELECT tl_Serie.ID, tl_Serie.Serie%1 FROM tl_Serie "
                                               "JOIN tl_Family ON tl_Serie.FamilyID = tl_Family.ID "
                                               "WHERE tl_Family.BrandID = ? ORDER BY tl_Serie.rowid")
                                    .arg(n),
                                m_brandId, item);
    return FillCatalogueBox(Box::Series, QStringLiteral("SELECT ID, Serie%1 FROM tl_Serie ORDER BY rowid").arg(n),
                            std::nullopt, item);
}

int32_t CQuarnDoc::SortCatalogueList(int32_t kind)
{
    switch (kind) {
    case 2: return SortCatalogueNames(m_familyIds, m_familyNames);
    case 3: return SortCatalogueNames(m_serieIds, m_serieNames);
    case 4: return SortCatalogueNames(m_brandIds, m_brandNames);
    default: return -1;
    }
}

int32_t CQuarnDoc::LoadCatalogueTiles()
{
    m_catalogueReloading = true;
    m_frame.mainWindow->RepaintNow();
    m_catalogueReloading = false;
    m_catalogueTiles.RemoveAll();
    if (!m_pCatalogueDb || !m_pActiveDatabase)
        return catalogue::kDatabaseError;
    CatalogDatabase& file = *m_pCatalogueDb;

    int32_t rows = 0;
    {
        QSqlQuery count(file.Connection());
        if (file.Prepare(count, QStringLiteral("SELECT count(*) FROM tl_Tile")) && file.Run(count) && count.next())
            rows = LongValue(count.value(0));
    }
    QSqlQuery query(file.Connection());
    query.setForwardOnly(true);
    if (!file.Prepare(query, catalogue::CatalogueJoinSql(CatalogueLanguage())) || !file.Run(query)) {
        ShowDatabaseError(Ui(), file.LastError());
        return catalogue::kDatabaseError;
    }
    m_frame.statusPane->BeginProgress(kStrLoadingTiles, rows);
    std::map<std::pair<int32_t, int32_t>, Lighting> lightings;
    QStringList faults;
    while (query.next()) {
        auto tile = std::make_unique<CAreaTile>(*this);
        QString fault;
        if (!catalogue::FillTileFromRow(query, *tile, fault)) {
            faults << QStringLiteral("%1: %2").arg(TextValue(query.value(catalogue::kTitle)), fault);
            m_frame.statusPane->StepProgress();
            continue;
        }
        tile->databaseName = m_pActiveDatabase->fileName;
        tile->databaseNumber = m_pActiveDatabase->identifier;
        const std::pair key{LongValue(query.value(catalogue::kStructureRowId)),
                            LongValue(query.value(catalogue::kGlossRowId))};
        auto found = lightings.find(key);
        if (found == lightings.end()) {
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
        if (found->second.found) {
            tile->ambient = found->second.ambient;
            tile->diffuse = found->second.diffuse;
            tile->mirror = found->second.mirror;
            tile->lustre = found->second.lustre;
            std::copy(std::begin(found->second.tileColor), std::end(found->second.tileColor), tile->tileColor);
            std::copy(std::begin(found->second.mirrorColor), std::end(found->second.mirrorColor), tile->mirrorColor);
        }
        m_catalogueTiles.Append(tile.release());
        m_frame.statusPane->StepProgress();
    }
    m_frame.statusPane->EndProgress();
    m_frame.statusPane->SetStatusReady();
    m_catalogueTiles.Sort();
    m_catalogueTiles.ShowAll();
    if (!faults.isEmpty())
        Ui().messageText(DatabaseErrorText(faults.join(QLatin1Char('\n'))), platform::MessageIcon::Exclamation);
    return m_catalogueTiles.Count() > 0 ? 0 : catalogue::kDatabaseError;
}

void CQuarnDoc::ReloadCatalogueBars(int32_t item)
{
    if (m_pActiveDatabase) {
        FillDatabaseBox(item);
        m_activeDatabaseIndex = item;
        return;
    }
    FillDatabaseBox(0);
    if (m_databaseCount == 0) {
        ResetCatalogueBars();
    } else {
        m_frame.catalogueBar->EnableCatalogueBox(Box::Database, true);
        m_activeDatabaseIndex = 0;
        SelectDatabase(0);
        OpenCatalogue();
    }
    m_frame.tilePanel->RefreshTilePanel();
}

void CQuarnDoc::ResetCatalogueBars()
{
    m_pActiveDatabase = nullptr;
    m_activeDatabasePath = kNoCatalogue;
    m_familyId = m_serieId = kAllOrNone;
    m_activeDatabaseIndex = kAllOrNone;
    m_familyIndex = m_serieIndex = 0;
    for (const Box box : {Box::Database, Box::Brand, Box::Family, Box::Series})
        m_frame.catalogueBar->ClearCatalogueBox(box);
    const std::pair<Box, uint32_t> allItems[] = {
        {Box::Brand, kStrAllBrands}, {Box::Family, kStrAllFamilies}, {Box::Series, kStrAllSeries}};
    for (const auto& [box, text] : allItems) {
        m_frame.catalogueBar->AddCatalogueBoxItem(box, platform::LoadStr(text));
        m_frame.catalogueBar->SelectCatalogueBoxItem(box, 0);
    }
    for (const Box box : {Box::Database, Box::Brand, Box::Family, Box::Series})
        m_frame.catalogueBar->EnableCatalogueBox(box, false);
}

void CQuarnDoc::ShowBrandTiles()
{
    m_catalogueTiles.FilterByCatalogue(2);
}

void CQuarnDoc::ApplyTileFilter()
{
    m_catalogueTiles.ShowAll();
    if (m_serieIndex != 0)
        m_catalogueTiles.FilterByCatalogue(0);
    else if (m_familyIndex != 0)
        m_catalogueTiles.FilterByCatalogue(1);
    else if (m_brandIndex != 0)
        ShowBrandTiles();
    if (m_filterOn)
        m_catalogueTiles.ApplyFilter();
    m_catalogueTiles.RebuildIcons();
    m_frame.tilePanel->RefreshTilePanel();
}

std::optional<int32_t> CQuarnDoc::ChangedBoxItem(Box box, int32_t current)
{
    const int32_t item = m_frame.catalogueBar->SelectedCatalogueBoxItem(box);
    if (item == current || item < 0)
        return std::nullopt;
    // The list is marked anew: the current tile's pictures are made again
    // when it is shown.
    if (CAreaTile* tile = m_catalogueTiles.Current())
        tile->FreeImages();
    return item;
}

void CQuarnDoc::FinishBoxChange(int32_t& boxIndex, int32_t item)
{
    if (m_filterOn)
        m_catalogueTiles.ApplyFilter();
    m_catalogueTiles.RebuildIcons();
    boxIndex = item;
    m_frame.tilePanel->RefreshTilePanel();
}

int32_t CQuarnDoc::OnDatabaseSelected()
{
    const int32_t item = m_frame.catalogueBar->SelectedCatalogueBoxItem(Box::Database);
    if (item == m_activeDatabaseIndex || item < 0)
        return 0;
    m_activeDatabaseIndex = item;
    SelectDatabase(item);
    OpenCatalogue();
    m_frame.tilePanel->RefreshTilePanel();
    return 0;
}

int32_t CQuarnDoc::OnBrandSelected()
{
    if (const std::optional<int32_t> item = ChangedBoxItem(Box::Brand, m_brandIndex))
        ChooseBrandItem(*item);
    return 0;
}

void CQuarnDoc::ChooseBrandItem(int32_t item)
{
    if (item == 0) {
        m_familyIndex = m_serieIndex = 0;
        m_brandId = m_familyId = m_serieId = kAllOrNone;
        for (const Box box : {Box::Family, Box::Series}) {
            m_frame.catalogueBar->SelectCatalogueBoxItem(box, 0);
            m_frame.catalogueBar->EnableCatalogueBox(box, false);
        }
        m_catalogueTiles.ShowAll();
    } else {
        m_brandId = item - 1 < static_cast<int32_t>(m_brandIds.size()) ? m_brandIds[item - 1] : kAllOrNone;
        m_familyId = m_serieId = kAllOrNone;
        FillFamilyBox(0);
        FillSeriesBox(0);
        m_frame.catalogueBar->EnableCatalogueBox(Box::Family, true);
        m_frame.catalogueBar->EnableCatalogueBox(Box::Series, false);
        ShowBrandTiles();
    }
    FinishBoxChange(m_brandIndex, item);
}

int32_t CQuarnDoc::OnFamilySelected()
{
    if (const std::optional<int32_t> item = ChangedBoxItem(Box::Family, m_familyIndex))
        ChooseFamilyItem(*item);
    return 0;
}

void CQuarnDoc::ChooseFamilyItem(int32_t item)
{
    if (item == 0) {
        m_serieIndex = 0;
        m_familyId = m_serieId = kAllOrNone;
        m_frame.catalogueBar->SelectCatalogueBoxItem(Box::Series, 0);
        m_frame.catalogueBar->EnableCatalogueBox(Box::Series, false);
        ShowBrandTiles();
    } else {
        m_familyId = item - 1 < static_cast<int32_t>(m_familyIds.size()) ? m_familyIds[item - 1] : kAllOrNone;
        m_serieId = kAllOrNone;
        FillSeriesBox(0);
        m_frame.catalogueBar->EnableCatalogueBox(Box::Series, true);
        m_catalogueTiles.FilterByCatalogue(1);
    }
    FinishBoxChange(m_familyIndex, item);
}

int32_t CQuarnDoc::OnSeriesSelected()
{
    if (const std::optional<int32_t> item = ChangedBoxItem(Box::Series, m_serieIndex))
        ChooseSeriesItem(*item);
    return 0;
}

void CQuarnDoc::ChooseSeriesItem(int32_t item)
{
    // Without a family the series box is disabled: its item is not kept.
    if (m_familyId == kAllOrNone)
        return;
    if (item == 0) {
        m_serieId = kAllOrNone;
        m_catalogueTiles.FilterByCatalogue(1);
    } else {
        m_serieId = item - 1 < static_cast<int32_t>(m_serieIds.size()) ? m_serieIds[item - 1] : kAllOrNone;
        m_catalogueTiles.FilterByCatalogue(0);
    }
    FinishBoxChange(m_serieIndex, item);
}

void CQuarnDoc::RestoreCatalogueBars(const DatabasesXml& section)
{
    m_activeDatabaseIndex = std::min(section.actDB, m_databaseCount - 1);
    FillDatabaseBox(m_activeDatabaseIndex);
    SelectDatabase(m_activeDatabaseIndex);
    m_brandId = m_familyId = m_serieId = kAllOrNone;
    if (!ConnectCatalogue()) {
        DropCatalogue();
        return;
    }
    FillBrandBox(section.actManufacturer);
    m_frame.catalogueBar->EnableCatalogueBox(Box::Brand, true);
    FillFamilyBox(section.actFamily);
    m_frame.catalogueBar->EnableCatalogueBox(Box::Family, m_brandIndex > 0);
    FillSeriesBox(section.actSerie);
    m_frame.catalogueBar->EnableCatalogueBox(Box::Series, m_familyIndex > 0);
    LoadCatalogueTiles();
    ApplyTileFilter();
}
