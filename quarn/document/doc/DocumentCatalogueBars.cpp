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

namespace {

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

int32_t DocumentCatalogue::CatalogueLanguage() const
{
    const int32_t index = Databases().activeDatabase ? Databases().activeDatabase->languageIndex : 1;
    return index >= 1 && index <= CTileDatabase::kMaxLanguages ? index : 1;
}

int32_t DocumentCatalogue::SelectDatabase(int32_t n)
{
    if (n < 0 || n >= DocumentDatabases::kSlots)
        return DocumentDatabases::kDatabaseIdOutOfRange;
    int32_t used = 0;
    for (auto& database : Databases().bySlot) {
        if (!database)
            continue;
        if (used++ == n) {
            Databases().activeDatabase = database.get();
            Databases().activePath = database->path;
            return 0;
        }
    }
    return DocumentDatabases::kDatabaseSlotEmpty;
}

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

bool DocumentCatalogue::ConnectCatalogue()
{
    Databases().catalogueDb = std::make_unique<CatalogDatabase>();
    QString error;
    if (OpenCatalogueFile(*Databases().catalogueDb, Databases().activePath, error))
        return true;
    Databases().catalogueDb.reset();
    ShowDatabaseError(Doc().Ui(), error);
    return false;
}

void DocumentCatalogue::DropCatalogue()
{
    Databases().catalogueTiles.RemoveAll();
    ResetCatalogueBars();
}

int32_t DocumentCatalogue::OpenCatalogue()
{
    if (!ConnectCatalogue()) {
        DropCatalogue();
        return catalogue::kDatabaseError;
    }
    FillBrandBox(0);
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Brand, true);
    FillFamilyBox(0);
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Family, false);
    FillSeriesBox(0);
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Series, false);
    LoadCatalogueTiles();
    if (Databases().filterOn)
        Databases().catalogueTiles.ApplyFilter();
    Databases().catalogueTiles.RebuildIcons();
    return 0;
}

int32_t DocumentCatalogue::FillCatalogueBox(Box box, const QString& sql, std::optional<int32_t> key, int32_t item)
{
    if (!Databases().catalogueDb)
        return catalogue::kDatabaseError;
    CatalogDatabase& file = *Databases().catalogueDb;
    QSqlQuery query(file.Connection());
    query.setForwardOnly(true);
    if (!file.Prepare(query, sql)) {
        ShowDatabaseError(Doc().Ui(), file.LastError());
        return catalogue::kDatabaseError;
    }
    if (key)
        query.addBindValue(*key);
    if (!file.Run(query)) {
        ShowDatabaseError(Doc().Ui(), file.LastError());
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
        box == Box::Brand    ? std::tuple(kStrAllBrands, &Databases().brandIds, &Databases().brandNames,
                                          &Databases().brandId, &Databases().brandIndex)
        : box == Box::Family ? std::tuple(kStrAllFamilies, &Databases().familyIds, &Databases().familyNames,
                                          &Databases().familyId, &Databases().familyIndex)
                             : std::tuple(kStrAllSeries, &Databases().serieIds, &Databases().serieNames,
                                          &Databases().serieId, &Databases().serieIndex);
    Doc().Frame().catalogueBar->ClearCatalogueBox(box);
    Doc().Frame().catalogueBar->AddCatalogueBoxItem(box, platform::LoadStr(allText));
    *idList = std::move(ids);
    *nameList = names;
    for (const QString& name : names)
        Doc().Frame().catalogueBar->AddCatalogueBoxItem(box, name);
    const int32_t count = static_cast<int32_t>(nameList->size());
    // A saved position past the box reads as "all".
    if (item > count || item < 0 || (box == Box::Family && Databases().brandId == DocumentDatabases::kAllOrNone)
        || (box == Box::Series && Databases().familyId == DocumentDatabases::kAllOrNone))
        item = 0;
    Doc().Frame().catalogueBar->SelectCatalogueBoxItem(box, item);
    *activeId = item > 0 ? (*idList)[item - 1] : DocumentDatabases::kAllOrNone;
    *index = item;
    return 0;
}

int32_t DocumentCatalogue::FillBrandBox(int32_t item)
{
    return FillCatalogueBox(Box::Brand, QStringLiteral("SELECT ID, ShortName FROM tl_Brand ORDER BY rowid"),
                            std::nullopt, item);
}

int32_t DocumentCatalogue::FillFamilyBox(int32_t item)
{
    const QString n = QString::number(CatalogueLanguage());
    if (Databases().brandId == DocumentDatabases::kAllOrNone)
        return FillCatalogueBox(Box::Family, QStringLiteral("SELECT ID, Family%1 FROM tl_Family ORDER BY rowid").arg(n),
                                std::nullopt, item);
    return FillCatalogueBox(Box::Family,
                            QStringLiteral("SELECT ID, Family%1 FROM tl_Family WHERE BrandID = ? ORDER BY rowid").arg(n),
                            Databases().brandId, item);
}

int32_t DocumentCatalogue::FillSeriesBox(int32_t item)
{
    const QString n = QString::number(CatalogueLanguage());
    if (Databases().familyId != DocumentDatabases::kAllOrNone)
        return FillCatalogueBox(Box::Series,
                                QStringLiteral("SELECT ID, Serie%1 FROM tl_Serie WHERE FamilyID = ? ORDER BY rowid").arg(n),
                                Databases().familyId, item);
    if (Databases().brandId != DocumentDatabases::kAllOrNone)
        return FillCatalogueBox(Box::Series,
                                QStringLiteral("SELECT tl_Serie.ID, tl_Serie.Serie%1 FROM tl_Serie "
                                               "JOIN tl_Family ON tl_Serie.FamilyID = tl_Family.ID "
                                               "WHERE tl_Family.BrandID = ? ORDER BY tl_Serie.rowid")
                                    .arg(n),
                                Databases().brandId, item);
    return FillCatalogueBox(Box::Series, QStringLiteral("SELECT ID, Serie%1 FROM tl_Serie ORDER BY rowid").arg(n),
                            std::nullopt, item);
}

int32_t DocumentCatalogue::SortCatalogueList(int32_t kind)
{
    switch (kind) {
    case 2: return SortCatalogueNames(Databases().familyIds, Databases().familyNames);
    case 3: return SortCatalogueNames(Databases().serieIds, Databases().serieNames);
    case 4: return SortCatalogueNames(Databases().brandIds, Databases().brandNames);
    default: return -1;
    }
}

int32_t DocumentCatalogue::LoadCatalogueTiles()
{
    Databases().catalogueReloading = true;
    Doc().Frame().mainWindow->RepaintNow();
    Databases().catalogueReloading = false;
    Databases().catalogueTiles.RemoveAll();
    if (!Databases().catalogueDb || !Databases().activeDatabase)
        return catalogue::kDatabaseError;
    CatalogDatabase& file = *Databases().catalogueDb;

    int32_t rows = 0;
    {
        QSqlQuery count(file.Connection());
        if (file.Prepare(count, QStringLiteral("SELECT count(*) FROM tl_Tile")) && file.Run(count) && count.next())
            rows = LongValue(count.value(0));
    }
    QSqlQuery query(file.Connection());
    query.setForwardOnly(true);
    if (!file.Prepare(query, CatalogTileJoinSql(CatalogueLanguage(), TileLookupRows::Required)) || !file.Run(query)) {
        ShowDatabaseError(Doc().Ui(), file.LastError());
        return catalogue::kDatabaseError;
    }
    Doc().Frame().statusPane->BeginProgress(kStrLoadingTiles, rows);
    std::map<std::pair<int32_t, int32_t>, Lighting> lightings;
    QStringList faults;
    while (query.next()) {
        const CatalogTileRow record = ReadCatalogTileRow(query);
        auto tile = std::make_unique<CAreaTile>(Doc().Roles());
        QString fault;
        if (!catalogue::FillTileFromRow(record, *tile, fault)) {
            faults << QStringLiteral("%1: %2").arg(record.title, fault);
            Doc().Frame().statusPane->StepProgress();
            continue;
        }
        tile->databaseName = Databases().activeDatabase->fileName;
        tile->databaseNumber = Databases().activeDatabase->identifier;
        const std::pair key{record.structureId, record.glossId};
        auto found = lightings.find(key);
        if (found == lightings.end()) {
            CAreaTile probe(Doc().Roles());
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
        Databases().catalogueTiles.Append(tile.release());
        Doc().Frame().statusPane->StepProgress();
    }
    Doc().Frame().statusPane->EndProgress();
    Doc().Frame().statusPane->SetStatusReady();
    Databases().catalogueTiles.Sort();
    Databases().catalogueTiles.ShowAll();
    if (!faults.isEmpty())
        Doc().Ui().messageText(DatabaseErrorText(faults.join(QLatin1Char('\n'))), platform::MessageIcon::Exclamation);
    return Databases().catalogueTiles.Count() > 0 ? 0 : catalogue::kDatabaseError;
}

void DocumentCatalogue::DatabaseListChanged(int32_t item)
{
    Doc().SetModifiedFlag();
    ReloadCatalogueBars(item);
}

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
        SelectDatabase(0);
        OpenCatalogue();
    }
    Doc().Frame().tilePanel->RefreshTilePanel();
}

void DocumentCatalogue::ResetCatalogueBars()
{
    Databases().activeDatabase = nullptr;
    Databases().activePath = kNoCatalogue;
    Databases().familyId = Databases().serieId = DocumentDatabases::kAllOrNone;
    Databases().activeIndex = DocumentDatabases::kAllOrNone;
    Databases().familyIndex = Databases().serieIndex = 0;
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
    Databases().catalogueTiles.FilterByCatalogue(2);
}

void DocumentCatalogue::ApplyTileFilter()
{
    Databases().catalogueTiles.ShowAll();
    if (Databases().serieIndex != 0)
        Databases().catalogueTiles.FilterByCatalogue(0);
    else if (Databases().familyIndex != 0)
        Databases().catalogueTiles.FilterByCatalogue(1);
    else if (Databases().brandIndex != 0)
        ShowBrandTiles();
    if (Databases().filterOn)
        Databases().catalogueTiles.ApplyFilter();
    Databases().catalogueTiles.RebuildIcons();
    Doc().Frame().tilePanel->RefreshTilePanel();
}

std::optional<int32_t> DocumentCatalogue::ChangedBoxItem(Box box, int32_t current)
{
    const int32_t item = Doc().Frame().catalogueBar->SelectedCatalogueBoxItem(box);
    if (item == current || item < 0)
        return std::nullopt;
    // The list is marked anew: the current tile's pictures are made again
    // when it is shown.
    if (CAreaTile* tile = Databases().catalogueTiles.Current())
        tile->FreeImages();
    return item;
}

void DocumentCatalogue::FinishBoxChange(int32_t& boxIndex, int32_t item)
{
    if (Databases().filterOn)
        Databases().catalogueTiles.ApplyFilter();
    Databases().catalogueTiles.RebuildIcons();
    boxIndex = item;
    Doc().Frame().tilePanel->RefreshTilePanel();
}

int32_t DocumentCatalogue::OnDatabaseSelected()
{
    const int32_t item = Doc().Frame().catalogueBar->SelectedCatalogueBoxItem(Box::Database);
    if (item == Databases().activeIndex || item < 0)
        return 0;
    Databases().activeIndex = item;
    SelectDatabase(item);
    OpenCatalogue();
    Doc().Frame().tilePanel->RefreshTilePanel();
    return 0;
}

int32_t DocumentCatalogue::OnBrandSelected()
{
    if (const std::optional<int32_t> item = ChangedBoxItem(Box::Brand, Databases().brandIndex))
        ChooseBrandItem(*item);
    return 0;
}

void DocumentCatalogue::ChooseBrandItem(int32_t item)
{
    if (item == 0) {
        Databases().familyIndex = Databases().serieIndex = 0;
        Databases().brandId = Databases().familyId = Databases().serieId = DocumentDatabases::kAllOrNone;
        for (const Box box : {Box::Family, Box::Series}) {
            Doc().Frame().catalogueBar->SelectCatalogueBoxItem(box, 0);
            Doc().Frame().catalogueBar->EnableCatalogueBox(box, false);
        }
        Databases().catalogueTiles.ShowAll();
    } else {
        Databases().brandId = item - 1 < static_cast<int32_t>(Databases().brandIds.size())
                                      ? Databases().brandIds[item - 1]
                                      : DocumentDatabases::kAllOrNone;
        Databases().familyId = Databases().serieId = DocumentDatabases::kAllOrNone;
        FillFamilyBox(0);
        FillSeriesBox(0);
        Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Family, true);
        Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Series, false);
        ShowBrandTiles();
    }
    FinishBoxChange(Databases().brandIndex, item);
}

int32_t DocumentCatalogue::OnFamilySelected()
{
    if (const std::optional<int32_t> item = ChangedBoxItem(Box::Family, Databases().familyIndex))
        ChooseFamilyItem(*item);
    return 0;
}

void DocumentCatalogue::ChooseFamilyItem(int32_t item)
{
    if (item == 0) {
        Databases().serieIndex = 0;
        Databases().familyId = Databases().serieId = DocumentDatabases::kAllOrNone;
        Doc().Frame().catalogueBar->SelectCatalogueBoxItem(Box::Series, 0);
        Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Series, false);
        ShowBrandTiles();
    } else {
        Databases().familyId = item - 1 < static_cast<int32_t>(Databases().familyIds.size())
                                       ? Databases().familyIds[item - 1]
                                       : DocumentDatabases::kAllOrNone;
        Databases().serieId = DocumentDatabases::kAllOrNone;
        FillSeriesBox(0);
        Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Series, true);
        Databases().catalogueTiles.FilterByCatalogue(1);
    }
    FinishBoxChange(Databases().familyIndex, item);
}

int32_t DocumentCatalogue::OnSeriesSelected()
{
    if (const std::optional<int32_t> item = ChangedBoxItem(Box::Series, Databases().serieIndex))
        ChooseSeriesItem(*item);
    return 0;
}

void DocumentCatalogue::ChooseSeriesItem(int32_t item)
{
    // Without a family the series box is disabled: its item is not kept.
    if (Databases().familyId == DocumentDatabases::kAllOrNone)
        return;
    if (item == 0) {
        Databases().serieId = DocumentDatabases::kAllOrNone;
        Databases().catalogueTiles.FilterByCatalogue(1);
    } else {
        Databases().serieId = item - 1 < static_cast<int32_t>(Databases().serieIds.size())
                                      ? Databases().serieIds[item - 1]
                                      : DocumentDatabases::kAllOrNone;
        Databases().catalogueTiles.FilterByCatalogue(0);
    }
    FinishBoxChange(Databases().serieIndex, item);
}

void DocumentCatalogue::RestoreCatalogueBars(const DatabasesXml& section)
{
    Databases().activeIndex = std::min(section.actDB, Databases().openCount - 1);
    FillDatabaseBox(Databases().activeIndex);
    SelectDatabase(Databases().activeIndex);
    Databases().brandId = Databases().familyId = Databases().serieId = DocumentDatabases::kAllOrNone;
    if (!ConnectCatalogue()) {
        DropCatalogue();
        return;
    }
    FillBrandBox(section.actManufacturer);
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Brand, true);
    FillFamilyBox(section.actFamily);
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Family, Databases().brandIndex > 0);
    FillSeriesBox(section.actSerie);
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Series, Databases().familyIndex > 0);
    LoadCatalogueTiles();
    ApplyTileFilter();
}
