/*
 * Matches the brand, family and serie folders of each picture to catalogue rows and keeps the tile
 * rows in step with the source folder. LoadTables has to come first, since it fills the brand list
 * and the four default ids used later. FindTile and AddTile walk down the three levels through
 * cached lists; m_brandId and m_familyId tell whose children m_families and m_series hold, so a
 * change at one level reloads the next. Adding and DetectRemovedTextures collect the ids they
 * create or take tiles from, and RemoveEmptyRecords starts from those sets, so it belongs at the
 * end.
 */
#include "CImportCatalog.h"

#include "CImportLog.h"
#include "CatalogDatabase.h"
#include "CatalogLists.h"
#include "CatalogValue.h"
#include "ImportOptions.h"
#include "PicturePreparation.h"
#include "PictureTree.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"
#include "files/Containment.h"
#include "files/Paths.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>

namespace {

// The list in table order, whatever order the loader gave.
void InTableOrder(IdNameList& list)
{
    // Lookup takes the first match, so this order decides between names that differ only in case:
    // with "Oak" at id 7 and "OAK" at id 3, the result is 3.
    std::stable_sort(list.begin(), list.end(),
                     [](const IdNameEntry& a, const IdNameEntry& b) { return a.id < b.id; });
}

// The id of the first entry whose first-language name matches, 0 when none.
int32_t Lookup(const IdNameList& list, const QString& name)
{
    const auto found = std::find_if(list.begin(), list.end(), [&name](const IdNameEntry& entry) {
        return entry.firstName.compare(name, Qt::CaseInsensitive) == 0;
    });
    // 0 can stand for "none" because the callers take an id of 0 or below as missing.
    return found == list.end() ? 0 : found->id;
}

// Searches for the smallest id because LoadTables passes its lists without sorting them. The 0 for
// an empty table is what later makes EnsureDefaultRecord insert a row.
int32_t FirstId(const IdNameList& list)
{
    return list.empty() ? 0 : std::min_element(list.begin(), list.end(), [](const IdNameEntry& a, const IdNameEntry& b) {
        return a.id < b.id;
    })->id;
}

// The name in every language column in use: Family1 to Family<n>.
CatalogRecord NamedInLanguages(const QString& base, const QString& name, int32_t languages)
{
    CatalogRecord record;
    // The count is held between 1 and kLanguageSlots, so a setting of 0 still fills the first
    // column. Base "Family" with 3 languages gives Family1, Family2 and Family3, all holding the
    // same name.
    for (int32_t language = 1; language <= std::clamp(languages, 1, ImportOptions::kLanguageSlots); ++language)
        record.push_back({base + QString::number(language), name});
    return record;
}

// One tile's rows inside the run's open transaction: released when the
// work succeeds, rolled back otherwise, so the transaction holds whole tiles
// only.
class TileSavepoint {
public:
    explicit TileSavepoint(CatalogDatabase& database) : m_database(database) { m_begun = Execute("SAVEPOINT tile"); }
    // An early return from AddTile ends here. ROLLBACK TO undoes the tile's rows but leaves the
    // savepoint itself open, so RELEASE has to follow to remove it; the outer transaction stays
    // open with the earlier tiles.
    ~TileSavepoint()
    {
        if (m_begun) {
            Execute("ROLLBACK TO tile");
            Execute("RELEASE tile");
        }
    }
    bool Begun() const { return m_begun; }
    bool Release()
    {
        // If RELEASE fails, m_begun stays true and the destructor still rolls the tile back; on
        // success it turns false and the destructor does nothing.
        m_begun = !Execute("RELEASE tile");
        return !m_begun;
    }

private:
    bool Execute(const char* statement)
    {
        QSqlQuery query(m_database.Connection());
        query.prepare(QString::fromLatin1(statement));
        return m_database.Run(query);
    }

    CatalogDatabase& m_database;
    bool m_begun = false;
};

// A folder part as an importer writes it: three names, each ending with a
// backslash, none of them "." or "..".
bool IsSerieFolderPart(const QString& folderPart)
{
    if (!folderPart.endsWith(QLatin1Char('\\')))
        return false;
    // Dropping the last backslash avoids an empty fourth part. "a\b\c\" splits into three names
    // and passes; "a\b\" gives two and fails. A forward slash inside a part is refused too, as it
    // could hide a further folder level.
    const QStringList parts = folderPart.chopped(1).split(QLatin1Char('\\'));
    return parts.size() == 3 && std::none_of(parts.begin(), parts.end(), [](const QString& part) {
               return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")
                      || part.contains(QLatin1Char('/'));
           });
}

} // namespace

// Keeps references to all four arguments, so they must outlive the catalogue object.
CImportCatalog::CImportCatalog(CatalogDatabase& database, const ImportOptions& options, ImportCounters& counters,
                               CImportLog& log)
    : m_database(database), m_options(options), m_counters(counters), m_log(log)
{
}

int32_t CImportCatalog::LoadTables()
{
    IdNameList list;
    // Pairs each loader with the member that receives its table's lowest id. A member left at 0
    // marks an empty table, and AddTile creates that row only when a tile needs it.
    const std::pair<int32_t (*)(CatalogDatabase&, int, IdNameList&), int32_t*> tables[] = {
        {LoadMaterialList, &m_materialId},
        {LoadGlossList, &m_glossId},
        {LoadTypeList, &m_typeId},
        {LoadStructureList, &m_structureId},
    };
    for (const auto& [load, firstId] : tables) {
        if (load(m_database, 1, list) != 0)
            return -1;
        *firstId = FirstId(list);
    }
    return LoadBrands();
}

// Runs at the start and again after each brand insert, so the new row is found by the next Lookup.
// The short name is copied to firstName because that is the field Lookup compares.
int32_t CImportCatalog::LoadBrands()
{
    if (LoadBrandList(m_database, m_brands) != 0)
        return -1;
    // Brands match by their short name.
    for (IdNameEntry& brand : m_brands)
        brand.firstName = brand.name;
    InTableOrder(m_brands);
    return 0;
}

// Replaces the cached families but leaves m_brandId alone; a caller that switches brand sets it
// after success.
int32_t CImportCatalog::LoadFamilies(int32_t brandId)
{
    if (LoadFamilyList(m_database, 1, brandId, m_families) != 0)
        return -1;
    InTableOrder(m_families);
    return 0;
}

// The counterpart for series: the caller that switches family records it in m_familyId.
int32_t CImportCatalog::LoadSeries(int32_t familyId)
{
    if (LoadSerieList(m_database, 1, familyId, m_series) != 0)
        return -1;
    InTableOrder(m_series);
    return 0;
}

// ---- Lookups ----

int32_t CImportCatalog::FindTile(const PictureEntry& entry)
{
    // Each level must be found before the next is tried, because the lists below hold the children
    // of one parent only. A missing level ends the search with 0 and creates nothing.
    const int32_t brandId = Lookup(m_brands, CatalogNameOfFolder(entry.brandFolder));
    if (brandId <= 0)
        return 0;
    if (brandId != m_brandId) {
        if (LoadFamilies(brandId) != 0)
            return -1;
        m_brandId = brandId;
        // The cached series still belong to a family of the previous brand. No real id equals -1,
        // so the next family found is sure to reload them.
        m_familyId = -1;
    }
    const int32_t familyId = Lookup(m_families, CatalogNameOfFolder(entry.familyFolder));
    if (familyId <= 0)
        return 0;
    if (familyId != m_familyId) {
        if (LoadSeries(familyId) != 0)
            return -1;
        m_familyId = familyId;
    }
    const int32_t serieId = Lookup(m_series, CatalogNameOfFolder(entry.serieFolder));
    if (serieId <= 0)
        return 0;
    m_serieId = serieId;

    // The file name is not a column of its own but part of the geometry value, so the serie's
    // tiles are read and parsed one by one until a name matches.
    QSqlQuery query(m_database.Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT ID, Geometry FROM tl_Tile WHERE SerieID = ? ORDER BY ID"));
    query.addBindValue(serieId);
    if (!m_database.Run(query))
        return -1;
    // InsertTile builds the stored name in the same way; the two must stay alike, or update mode
    // would not recognise tiles it added before.
    const QString fileName = entry.pictureName + QStringLiteral(".jpg");
    while (query.next()) {
        TileGeometry geometry;
        const TileGeometryStatus status = ParseTileGeometry(BytesValue(query.value(1)), geometry);
        if (status != TileGeometryStatus::Ok) {
            LogBrokenGeometry(LongValue(query.value(0)), TileGeometryStatusText(status));
            continue;
        }
        if (geometry.fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return 1;
    }
    // next() also returns false on a read error, so the end has to be confirmed before "not found"
    // is reported; otherwise a broken read could lead to a duplicate tile.
    return m_database.ReadToEnd(query) ? 0 : -1;
}

// ---- Adding ----

int32_t CImportCatalog::AddTile(const PictureEntry& entry, const PreparedPicture& picture)
{
    TileSavepoint savepoint(m_database);
    if (!savepoint.Begun())
        return -1;
    // The order matters: each step reads an id set by the one before, from m_brandId to m_familyId
    // to m_serieId, and InsertTile needs the default ids as well. The first failure skips the
    // rest, and the savepoint's destructor takes back what was written.
    if (EnsureDefaultRecords() != 0 || FindOrCreateBrand(CatalogNameOfFolder(entry.brandFolder)) != 0
        || FindOrCreateFamily(CatalogNameOfFolder(entry.familyFolder)) != 0
        || FindOrCreateSerie(CatalogNameOfFolder(entry.serieFolder)) != 0 || InsertTile(entry, picture) != 0)
        return -1;
    return savepoint.Release() ? 0 : -1;
}

int32_t CImportCatalog::EnsureDefaultRecords()
{
    // The structure's lighting row names the first gloss: glosses go before.
    if (EnsureDefaultRecord(QStringLiteral("Material"), m_materialId) != 0
        || EnsureDefaultRecord(QStringLiteral("Gloss"), m_glossId) != 0
        || EnsureDefaultRecord(QStringLiteral("Type"), m_typeId) != 0)
        return -1;
    // Noted before the call below, which sets m_structureId and would hide that the structure is
    // new. An existing structure gets no lighting row from here.
    const bool newStructure = m_structureId <= 0;
    if (EnsureDefaultRecord(QStringLiteral("Structure"), m_structureId) != 0)
        return -1;
    if (!newStructure)
        return 0;
    const CatalogRecord lighting{{QStringLiteral("StructureID"), m_structureId},
                                 {QStringLiteral("GlossID"), m_glossId}};
    return m_database.InsertRow(QStringLiteral("tl_Lighting"), lighting) ? 0 : -1;
}

// Does nothing when firstId already names a row. Otherwise base "Gloss" with 2 languages inserts a
// row into tl_Gloss with Gloss1 and Gloss2 both "Gloss_1", and its id goes back through the
// reference into the member.
int32_t CImportCatalog::EnsureDefaultRecord(const QString& base, int32_t& firstId)
{
    if (firstId > 0)
        return 0;
    const std::optional<int32_t> id = m_database.InsertRow(
        QStringLiteral("tl_") + base, NamedInLanguages(base, base + QStringLiteral("_1"), m_options.languagesUsed));
    if (!id)
        return -1;
    firstId = *id;
    return 0;
}

// Leaves m_brandId and m_families set for this brand, which FindOrCreateFamily relies on. The name
// fills both the full and the short name of a new brand.
int32_t CImportCatalog::FindOrCreateBrand(const QString& name)
{
    int32_t brandId = Lookup(m_brands, name);
    if (brandId <= 0) {
        const std::optional<int32_t> id = m_database.InsertRow(
            QStringLiteral("tl_Brand"), {{QStringLiteral("FullName"), name}, {QStringLiteral("ShortName"), name}});
        if (!id || LoadBrands() != 0)
            return -1;
        brandId = *id;
        // Remembered so that RemoveEmptyRecords may delete the brand if it ends up without
        // families; brands that were there before are not entered.
        m_createdBrands.insert(brandId);
    }
    // Reached for found and new brands alike, so the family list always fits the brand before the
    // next step. Pictures of the same brand in a row cost no reload.
    if (brandId != m_brandId) {
        if (LoadFamilies(brandId) != 0)
            return -1;
        m_brandId = brandId;
        m_familyId = -1;
    }
    return 0;
}

// Searches m_families, so FindOrCreateBrand must have run for the same picture. On success
// m_series belongs to this family.
int32_t CImportCatalog::FindOrCreateFamily(const QString& name)
{
    int32_t familyId = Lookup(m_families, name);
    if (familyId <= 0) {
        const std::optional<int32_t> id = InsertNamedRow(QStringLiteral("Family"), name, QStringLiteral("BrandID"), m_brandId);
        // The list is reloaded because the new row is not in the cached one; without it the next
        // picture of this family would insert the family again.
        if (!id || LoadFamilies(m_brandId) != 0)
            return -1;
        familyId = *id;
        m_createdFamilies.insert(familyId);
    }
    if (familyId != m_familyId) {
        if (LoadSeries(familyId) != 0)
            return -1;
        m_familyId = familyId;
    }
    return 0;
}

// The last level: there is no child list to load, so setting m_serieId for InsertTile is enough.
int32_t CImportCatalog::FindOrCreateSerie(const QString& name)
{
    int32_t serieId = Lookup(m_series, name);
    if (serieId <= 0) {
        const std::optional<int32_t> id = InsertNamedRow(QStringLiteral("Serie"), name, QStringLiteral("FamilyID"), m_familyId);
        if (!id || LoadSeries(m_familyId) != 0)
            return -1;
        serieId = *id;
        // A new serie shares this set with series that lost tiles, since the clean-up asks the
        // same question of both: is a tile left?
        m_touchedSeries.insert(serieId);
    }
    m_serieId = serieId;
    return 0;
}

// A row of tl_<base> named in every language used, under its parent.
std::optional<int32_t> CImportCatalog::InsertNamedRow(const QString& base, const QString& name,
                                                      const QString& parentColumn, int32_t parentId)
{
    CatalogRecord row = NamedInLanguages(base, name, m_options.languagesUsed);
    row.push_back({parentColumn, parentId});
    return m_database.InsertRow(QStringLiteral("tl_") + base, row);
}

// Relies on m_serieId and the four default ids being set by the earlier steps of AddTile. The
// picture's title serves as title and description in each language used, and as supply number.
int32_t CImportCatalog::InsertTile(const PictureEntry& entry, const PreparedPicture& picture)
{
    TileGeometry geometry;
    // DetectRemovedTextures later reads this folder part back to find the picture below the source
    // folder.
    geometry.folderPart = FolderPartOf(entry);
    geometry.fileName = entry.pictureName + QStringLiteral(".jpg");
    geometry.fileNameOrigin = 1;
    // Within the form's sizes (no other picture gives a tile).
    geometry.width = static_cast<float>(picture.width);
    geometry.height = static_cast<float>(picture.height);
    BuildTileOutline(geometry);

    CatalogRecord tile;
    for (int32_t language = 1; language <= std::clamp(m_options.languagesUsed, 1, ImportOptions::kLanguageSlots);
         ++language) {
        tile.push_back({QStringLiteral("Title") + QString::number(language), picture.title});
        tile.push_back({QStringLiteral("Description") + QString::number(language), picture.title});
    }
    tile.push_back({QStringLiteral("SupplyNumber"), picture.title});
    tile.push_back({QStringLiteral("Geometry"), SerializeTileGeometry(geometry)});
    tile.push_back({QStringLiteral("MaterialID"), m_materialId});
    tile.push_back({QStringLiteral("GlossID"), m_glossId});
    tile.push_back({QStringLiteral("StructureID"), m_structureId});
    tile.push_back({QStringLiteral("TypeID"), m_typeId});
    tile.push_back({QStringLiteral("SerieID"), m_serieId});
    return m_database.InsertRow(QStringLiteral("tl_Tile"), tile) ? 0 : -1;
}

// ---- Update mode and clean-up ----

int32_t CImportCatalog::DetectRemovedTextures()
{
    QSqlQuery query(m_database.Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT ID, SerieID, Geometry FROM tl_Tile ORDER BY ID"));
    if (!m_database.Run(query))
        return -1;
    // Removals are gathered first and carried out after the loop, so no row is deleted while the
    // query is still reading the same table.
    struct Removal {
        int32_t tileId;
        int32_t serieId;
        QString place;
    };
    std::vector<Removal> removals;
    while (query.next()) {
        const int32_t tileId = LongValue(query.value(0));
        TileGeometry geometry;
        const TileGeometryStatus status = ParseTileGeometry(BytesValue(query.value(2)), geometry);
        if (status != TileGeometryStatus::Ok) {
            LogBrokenGeometry(tileId, TileGeometryStatusText(status));
            continue;
        }
        // Keeps tiles stored under any other form of path and, by refusing "." and "..", stops a
        // folder part from stepping to another folder.
        if (!IsSerieFolderPart(geometry.folderPart))
            continue;
        // Only a serie the source tree holds speaks for its tiles: a tile of
        // a brand, family or serie the tree does not have (another maker's
        // tiles, the editor's own) is none of this run's business.
        const std::optional<QString> serieFolder =
            platform::PathUnderRoot(m_options.sourceFolder, platform::ToFileSystemPath(geometry.folderPart));
        if (!serieFolder || !QFileInfo(*serieFolder).isDir())
            continue;
        // A tile goes only when its path lies below the source folder and nothing exists there. A
        // path that cannot be placed below the root counts as no evidence, and the tile stays.
        const std::optional<QString> picture = platform::PathUnderRoot(
            m_options.sourceFolder, platform::ToFileSystemPath(geometry.folderPart + geometry.fileName));
        if (!picture || QFileInfo::exists(*picture))
            continue;
        // The log shows the place without the last extension: folder part "a\b\c\" and file
        // "oak.v2.jpg" give "a\b\c\oak.v2".
        removals.push_back({tileId, LongValue(query.value(1)),
                            geometry.folderPart + QFileInfo(geometry.fileName).completeBaseName()});
    }
    // Tiles are removed only on a whole read.
    if (!m_database.ReadToEnd(query))
        return -1;
    // Ends the read statement before the deletes start.
    query.finish();
    for (const Removal& removal : removals) {
        if (!m_database.DeleteRows(QStringLiteral("tl_Tile"), QStringLiteral("ID"), removal.tileId))
            return -1;
        ++m_counters.removed;
        // The serie may have lost its last tile, so it becomes a candidate for RemoveEmptyRecords.
        m_touchedSeries.insert(removal.serieId);
        m_log.WriteLine(CImportLog::kTileRemoved, removal.place);
    }
    return 0;
}

int32_t CImportCatalog::RemoveEmptyRecords()
{
    // Working copies, which grow with the parents of deleted rows while the member sets stay as
    // they are. If serie 12 is deleted from family 5, then 5 joins the families to check, and its
    // brand follows if family 5 goes too.
    std::set<int32_t> families = m_createdFamilies;
    std::set<int32_t> brands = m_createdBrands;
    // Works from the bottom up, because a family can only be found empty once its empty series are
    // gone. The && chain stops at the first database failure.
    const bool removed =
        RemoveWhereEmpty(QStringLiteral("tl_Serie"), QStringLiteral("Serie1"), QStringLiteral("tl_Tile"),
                         QStringLiteral("SerieID"), QStringLiteral("FamilyID"), m_touchedSeries,
                         CImportLog::kSerieRemoved, &families)
        && RemoveWhereEmpty(QStringLiteral("tl_Family"), QStringLiteral("Family1"), QStringLiteral("tl_Serie"),
                            QStringLiteral("FamilyID"), QStringLiteral("BrandID"), families,
                            CImportLog::kFamilyRemoved, &brands)
        && RemoveWhereEmpty(QStringLiteral("tl_Brand"), QStringLiteral("ShortName"), QStringLiteral("tl_Family"),
                            QStringLiteral("BrandID"), QString(), brands, CImportLog::kBrandRemoved, nullptr);
    return removed ? 0 : -1;
}

// Deletes each candidate row of `table` that no row of `childTable` points
// at through `childKey`; the parents (`parentColumn`) of the deleted rows
// join `parents`, the next level's candidates.
bool CImportCatalog::RemoveWhereEmpty(const QString& table, const QString& nameColumn, const QString& childTable,
                                      const QString& childKey, const QString& parentColumn,
                                      const std::set<int32_t>& candidates, int32_t logCode, std::set<int32_t>* parents)
{
    for (const int32_t id : candidates) {
        QSqlQuery row(m_database.Connection());
        // Brands have no parent column; a literal 0 takes its place so that the child count stays
        // at index 2.
        const QString parent = parentColumn.isEmpty() ? QStringLiteral("0") : parentColumn;
        row.prepare(QStringLiteral("SELECT %1, %2, (SELECT count(*) FROM %3 WHERE %4 = ?) FROM %5 WHERE ID = ?")
                        .arg(nameColumn, parent, childTable, childKey, table));
        // Bound twice: once for the child count and once for the row itself.
        row.addBindValue(id);
        row.addBindValue(id);
        if (!m_database.Run(row))
            return false;
        // No row has this id, for example because it was rolled back with its tile. That is no
        // error as long as the read ended properly.
        if (!row.next()) {
            if (!m_database.ReadToEnd(row))
                return false;
            continue;
        }
        if (LongValue(row.value(2)) != 0)
            continue;
        // Name and parent are taken before finish(), which discards the result, and the statement
        // is finished before the same row is deleted.
        const QString name = TextValue(row.value(0));
        const int32_t parentId = LongValue(row.value(1));
        row.finish();
        if (!m_database.DeleteRows(table, QStringLiteral("ID"), id))
            return false;
        m_log.WriteLine(logCode, name);
        if (parents)
            parents->insert(parentId);
    }
    return true;
}

// Writes a plain numbered line such as "8: tl_Tile ID 17: reason". The reason is filled in last,
// so a percent sign in it is not taken for a placeholder.
void CImportCatalog::LogBrokenGeometry(int32_t tileId, const QString& reason)
{
    m_log.WriteLine(CImportLog::kPlain, QStringLiteral("tl_Tile ID %1: %2").arg(tileId).arg(reason));
}
