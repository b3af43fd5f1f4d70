#pragma once

#include "doc/parts/DocumentCatalogueBar.h"
#include "doc/parts/DocumentPart.h"
#include "doc/parts/ICatalogueBar.h"
#include "tilelist/CTileList.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class CAreaTile;
class CatalogDatabase;
struct CatalogueTileKey;
struct CTileFilter;
struct DatabasesXml;
struct EngineRoles;

// The catalogue as the document holds it: the catalogue bar's boxes, the
// catalogue tile list the tile panel shows, finding a tile in them and the
// reads of the catalogue's database. The document hands it out
// (CQuarnDoc::Catalogue()); it holds the bar's choice, the tiles and the
// connection to the active database's file. Which open database is the
// active one is the document's (DocumentDatabases).
class DocumentCatalogue : public DocumentPart
{
public:
    // The tiles are read with the document's roles.
    DocumentCatalogue(const DocumentPartContext& context, const EngineRoles& roles);
    ~DocumentCatalogue();

    // The active database's tiles, as the tile panel shows them.
    const CTileList& Tiles() const { return m_tiles; }
    const DocumentCatalogueBar& Bar() const { return m_bar; }
    // The catalogue is being read again; the view shows the bare work area
    // meanwhile.
    bool IsReloading() const { return m_reloading; }

    // Results of FindTileInCatalogue besides 0.
    static constexpr int32_t kSearchBrandNotFound = -1;
    static constexpr int32_t kSearchFamilyNotFound = -2;
    static constexpr int32_t kSearchSeriesNotFound = -3;
    static constexpr int32_t kSearchTileNotFound = -4;

    // ---- The catalogue bar (DocumentCatalogueBars.cpp) ----
    // The reactions to a change of the database, brand, family and series
    // boxes; each 0.
    int32_t OnDatabaseSelected();
    int32_t OnBrandSelected();
    int32_t OnFamilySelected();
    int32_t OnSeriesSelected();
    // Makes the n-th open database the catalogue: 0, kDatabaseIdOutOfRange,
    // kDatabaseSlotEmpty.
    int32_t SelectDatabase(int32_t n);
    // Reopens the catalogue connection and refills the boxes and the tile
    // list; a file that cannot be opened shows string 6 and leaves the bar
    // without a database (-400).
    int32_t OpenCatalogue();
    // Every tile of the active database, sorted, all visible; 0, -400.
    int32_t LoadCatalogueTiles();
    void ReloadCatalogueBars(int32_t item);
    // The project's database list changed (it is saved with the project):
    // the project is modified and the bars reloaded on the item.
    void DatabaseListChanged(int32_t item);
    void ApplyTileFilter();

    // ---- Finding a tile in the catalogue bar (DocumentCatalogueSearch.cpp) ----
    // Puts the database box on the 1-based position, the brand, family and
    // series boxes on the names they show, and the tile panel on the tile of
    // that key among the series' tiles; the catalogue filter is switched off.
    // 0; kSearchBrandNotFound, kSearchFamilyNotFound, kSearchSeriesNotFound
    // (that box is left on its all item), kSearchTileNotFound.
    int32_t FindTileInCatalogue(int32_t databasePosition, const CatalogueTileKey& key, const QString& brand,
                                const QString& family, const QString& serie);

    // ---- Other catalogue reads (DocumentCatalogueReads.cpp) ----
    // [Default paths] TextureDir \ textures \ the texture file of the tile
    // with that ID in the database file of that name in the database folder;
    // empty when there is none (string 6 after a database error).
    QString GetTileTexturePath(const QString& fileName, const QString& version, const QString& textures,
                               int32_t tileId);
    // The catalogue texts of every tile in use from the database, read
    // again in the active database's language. 0.
    int32_t ReloadDatabaseTiles(int32_t identifier);
    // Lookup tables, the boxes with their selections and the tile list of
    // the active database: 0, or -1 without one.
    int32_t ReloadCatalogue();
    // The brand's Internet address (empty when missing): 0, or -1 after
    // string 6. By slot, or by the file name in the database folder.
    int32_t GetBrandWebAddress(int32_t identifier, const QString& shortName, const QString& fullName,
                               QString& address);
    int32_t GetBrandWebAddressFromDb(const QString& fileName, const QString& shortName, const QString& fullName,
                                     QString& address);

    // ---- The catalogue's edits (DocumentCatalogueEdits.cpp) ----
    // The catalogue's tiles sorted by the key (CTileList::kByTitle or
    // kBySupplyNumber), their icons made anew.
    void SortCatalogueTiles(int32_t key);
    void RebuildCatalogueIcons();
    // The current catalogue tile moves by that many visible tiles, toward
    // the tail when positive, toward the head when negative.
    void StepCatalogueTiles(int32_t steps);
    // The first visible catalogue tile becomes the current one (none when
    // no tile is visible).
    void MakeFirstVisibleTileCurrent();
    // The current catalogue tile's picture turned to the rotation (degrees,
    // as the tile panel gives it); the tile, none without a current one.
    const CAreaTile* TurnCurrentCatalogueTile(float rotation);
    // The current catalogue tile's preview and texture, made when the tile
    // has none yet (the tile panel shows them); none without a current tile.
    void PrepareCurrentTilePreview();
    // The database's filter switched on or off and applied to the catalogue.
    void SwitchTileFilter(bool on);
    // The active database's tile filter (none without an active database);
    // the catalogue applies it while the filter is switched on.
    void SetActiveDatabaseFilter(const CTileFilter& filter);

private:
    // The document asks the supply-number question and forgets the answer
    // for the next project.
    friend class CQuarnDoc;
    // The tile databases close the catalogue with its database and put the
    // bar back as a project file saved it.
    friend class DocumentTileDatabases;
    // The document's own folder (its tests) through DocumentParts.
    friend struct DocumentParts;
    // A project put together outside the editor sets the bar's choice.
    friend class DocumentSetUp;
    // Every part reaches the catalogue's tiles (DocumentPart::CatalogueTiles).
    friend class DocumentPart;

    // The tile's prices and texts from its catalogue row; nothing without a
    // database, a row, or on an error.
    void ReloadTileFromDatabase(CatalogDatabase* file, CAreaTile& tile);
    int32_t ReadBrandWebAddress(const QString& path, const QString& shortName, const QString& fullName,
                                QString& address);

    // The catalogue bar.
    int32_t CatalogueLanguage() const;
    void FillDatabaseBox(int32_t item);
    // 0; -400 without rows (the box keeps what it had) or after string 6.
    int32_t FillBrandBox(int32_t item);
    int32_t FillFamilyBox(int32_t item);
    int32_t FillSeriesBox(int32_t item);
    // The boxes as a project file's Databases section chose them.
    void RestoreCatalogueBars(const DatabasesXml& section);
    void ResetCatalogueBars();
    // The brand, family and series items and the filter switch that a
    // project file's Databases section saved, taken before its databases
    // open; the filter switch alone when the document's databases come back.
    void TakeSavedChoice(const DatabasesXml& section);
    void TakeSavedFilter(bool on);
    // The tiles go with the active database; the tiles and the connection
    // with every database.
    void DropTiles();
    void CloseCatalogue();
    bool ConnectCatalogue();
    // The no-database state after a catalogue file could not be opened.
    void DropCatalogue();
    int32_t FillCatalogueBox(ICatalogueBar::CatalogueBox box, const QString& sql, std::optional<int32_t> key,
                             int32_t item);
    void ShowBrandTiles();
    // The box's new item, when it differs from the current one.
    std::optional<int32_t> ChangedBoxItem(ICatalogueBar::CatalogueBox box, int32_t current);
    // The filter and icons after a box change; the box's index takes the item.
    void FinishBoxChange(int32_t& boxIndex, int32_t item);
    // What choosing the item in the brand, family or series box does.
    void ChooseBrandItem(int32_t item);
    void ChooseFamilyItem(int32_t item);
    void ChooseSeriesItem(int32_t item);

    CTileList m_tiles;
    DocumentCatalogueBar m_bar;
    // The catalogue connection on the active database.
    std::unique_ptr<CatalogDatabase> m_connection;
    bool m_reloading = false;
    // Whether a file's tile missing by its names may be looked for by its
    // supply number: asked once, until the next project.
    bool m_supplyNumberQuestionYes = false;
    bool m_supplyNumberQuestionAsked = false;
};
