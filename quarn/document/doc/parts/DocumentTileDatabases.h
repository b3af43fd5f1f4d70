#pragma once

#include "doc/parts/DocumentPart.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class CAreaTile;
class CTileDatabase;
struct DatabaseEntryXml;
struct DatabaseReference;
struct DatabasesXml;
struct SavedDatabases;
struct TileDatabaseText;
namespace platform {
class XmlElement;
}

// The document's tile databases: the 32 slots, adding and removing, the
// version and lookup-table reads with their messages, the texture-folder
// question, the open databases' alias, texture folder and language, and the
// project file's `Databases` section. The document hands it out
// (CQuarnDoc::TileDatabases()).
class DocumentTileDatabases : public DocumentPart
{
public:
    explicit DocumentTileDatabases(const DocumentPartContext& context) : DocumentPart(context) {}

    // Reads the file's version (an expected one must match) and puts a new
    // database into the lowest free slot from 1, named file name + "(slot)".
    // The slot number; -400, -401, -402 from the version read (-400 after
    // its message; -403 after it when another program holds the file),
    // kNoFreeDatabaseId. The document is marked modified.
    int32_t AddDatabase(const QString& textures, const QString& path, const QString& fileName,
                        const QString& expectedVersion);
    // 0; kDatabaseIdOutOfRange, kDatabaseSlotEmpty, or kDatabaseInUse while
    // the project's tiles come from it.
    int32_t RemoveDatabase(int32_t identifier);
    // The use counts of every open database, from 0.
    void RecountDatabaseUse();
    // The database's four filter lists in its language: 0, or -400 after
    // string 6 or 7 (-403 after string 6 when another program holds the
    // file).
    int32_t LoadLookupTables(CTileDatabase& database);
    // The first open database with this file name and version (both exact).
    const CTileDatabase* FindOpenDatabase(const QString& fileName, const QString& version) const;
    // A texture folder for the database, chosen below [Default paths]
    // TextureDir and relative to it; empty for the folder itself, Cancel, or
    // a folder outside it (string 103).
    QString AskTextureFolder(const QString& alias);
    // The database in the slot; null for an empty slot or a number outside.
    const CTileDatabase* Database(int32_t identifier) const;
    // What a `Tile` element names of the tile's own database; none when
    // that is not open.
    std::optional<TileDatabaseText> OpenDatabaseText(const CAreaTile& tile) const;
    void CloseAllDatabases();

    // The open databases, each by the slot it holds; an empty slot changes
    // nothing.
    // Opens the database AddDatabase put into the slot: what OpenTileDatabase
    // gives (0 when open, its message shown otherwise); an open database
    // takes the program's language and its lookup tables.
    int32_t OpenAddedDatabase(int32_t identifier);
    // The name the database is shown by.
    void SetDatabaseAlias(int32_t identifier, const QString& alias);
    // The database's texture folder, below [Default paths] TextureDir; the
    // project file keeps it with the database: the project is modified.
    void SetDatabaseTextures(int32_t identifier, const QString& textures);
    // The database's language by its position from 1: its lookup tables and
    // the texts of the project's tiles from it read again in it; the project
    // file keeps it with the database: the project is modified.
    void SetDatabaseLanguage(int32_t identifier, int32_t position);

private:
    // The project file, the lookup of a file's tile and the import use the
    // steps below.
    friend class CQuarnDoc;
    friend class DocumentImport;

    // The version of the database file into version (on entry the expected
    // one, empty: any): 0, -401 (no row), -402 (differs), -400 after string 6.
    int32_t ReadDatabaseVersion(const QString& path, QString& version);
    // What a `Tile` element names of the database in the slot (empty
    // without one).
    TileDatabaseText DatabaseText(int32_t identifier) const;
    // Database and FindOpenDatabase, changeable.
    CTileDatabase* HeldDatabase(int32_t identifier);
    CTileDatabase* HeldOpenDatabase(const QString& fileName, const QString& version);
    DatabasesXml CurrentDatabasesSection() const;
    // The `Databases` section: the open databases kept when the file names
    // exactly them and the database folder still gives their files, else
    // the named ones opened anew.
    void ReadDatabasesSection(const platform::XmlElement& root);
    bool KeepsOpenDatabases(const DatabasesXml& section, const QString& application) const;
    bool IsDatabaseFolderFile(const CTileDatabase& database) const;
    SavedDatabases SaveDatabases() const;
    // The saved databases open again in their slots, the catalogue bar
    // showing their choice.
    void RestoreDatabases(SavedDatabases& saved);
    void LoadProjectDatabase(const DatabaseEntryXml& entry);
    // Locates and opens the entry's database in the slot, which it then
    // holds; a database that is declined or cannot be read frees the slot.
    void OpenProjectDatabase(const DatabaseEntryXml& entry, int32_t identifier);
    // Where the database a project names is: in the database folder, by an
    // earlier substitution, or chosen by the user; nothing when it is missing
    // or declined.
    std::optional<DatabaseReference> LocateProjectDatabase(const DatabaseReference& requested);
    QString AskDatabaseFile();
    void RestoreLanguage(CTileDatabase& database, const QString& language);
    void ReportNoDatabases();
};
