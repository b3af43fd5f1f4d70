#pragma once

#include "BuildPaths.h"
#include "CatalogDatabase.h"
#include "DatabaseFile.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"
#include "host/tests/FakeEngineRoles.h"
#include "strings/ResStrings.h"
#include "strings/StringTable.h"
#include "ui/ScriptedUiServices.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <optional>

// A small tile database for the document's tests: a copy of the template
// made from the schema SQL, with a version, languages, one row in each
// lookup table (and its lighting row), and brands, families, series and
// tiles as a test adds them.
class TestCatalogue
{
public:
    explicit TestCatalogue(const QString& path, const QString& version = QStringLiteral("1"),
                           const QStringList& languages = {QStringLiteral("CZ"), QStringLiteral("EN")})
        : path(path)
    {
        QString error;
        EXPECT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_CATALOG_TEMPLATE), path, error)) << error.toStdString();
        EXPECT_EQ(database.Open(path, QString()), CatalogDatabase::OpenResult::Opened);
        if (!version.isNull())
            Insert("tl_Database", {{"Version", version}, {"Languages", int(languages.size())}});
        for (const QString& code : languages)
            Insert("tl_Language", {{"Language", code}});
        gloss = Insert("tl_Gloss", {{"Gloss1", "Lesklá"}, {"Gloss2", "Glossy"}});
        material = Insert("tl_Material", {{"Material1", "Keramika"}, {"Material2", "Ceramic"}});
        structure = Insert("tl_Structure", {{"Structure1", "Hladká"}, {"Structure2", "Smooth"}});
        type = Insert("tl_Type", {{"Type1", "Obklad"}, {"Type2", "Wall tile"}});
        Insert("tl_Lighting", {{"StructureID", structure}, {"GlossID", gloss}, {"Ambient", 0.5f}});
    }

    int32_t Insert(const QString& table, const CatalogRecord& record)
    {
        const std::optional<int32_t> id = database.InsertRow(table, record);
        EXPECT_TRUE(id.has_value()) << database.LastError().toStdString();
        return id.value_or(-1);
    }

    void Execute(const QString& sql)
    {
        QSqlQuery query(database.Connection());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
    }

    int32_t Brand(const QString& shortName, const QString& fullName = {})
    {
        return Insert("tl_Brand", {{"ShortName", shortName}, {"FullName", fullName}});
    }
    int32_t Family(int32_t brand, const QString& name, const QString& second = {})
    {
        return Insert("tl_Family", {{"BrandID", brand}, {"Family1", name}, {"Family2", second}});
    }
    int32_t Serie(int32_t family, const QString& name, const QString& second = {})
    {
        return Insert("tl_Serie", {{"FamilyID", family}, {"Serie1", name}, {"Serie2", second}});
    }

    // A rectangle of the size, or the geometry given.
    static QByteArray Rectangle(float width, float height)
    {
        TileGeometry geometry;
        geometry.fileName = QStringLiteral("tile.jpg");
        geometry.width = width;
        geometry.height = height;
        BuildTileOutline(geometry);
        return SerializeTileGeometry(geometry);
    }

    int32_t Tile(int32_t serie, const QString& title, const QString& supplyNumber, float width, float height,
                 const QVariant& price = 100.0f)
    {
        return TileWithGeometry(serie, title, supplyNumber, Rectangle(width, height), price);
    }

    int32_t TileWithGeometry(int32_t serie, const QString& title, const QString& supplyNumber,
                             const QByteArray& geometry, const QVariant& price = 100.0f)
    {
        return Insert("tl_Tile", {{"SerieID", serie},
                                  {"TypeID", type},
                                  {"MaterialID", material},
                                  {"StructureID", structure},
                                  {"GlossID", gloss},
                                  {"Title1", title},
                                  {"Title2", title + " (EN)"},
                                  {"Price1", price},
                                  {"Currency1", price.isNull() ? QVariant() : QVariant("CZK")},
                                  {"SupplyNumber", supplyNumber},
                                  {"Geometry", geometry}});
    }

    void Close() { database.Close(); }

    QString path;
    CatalogDatabase database;
    int32_t gloss = 0;
    int32_t material = 0;
    int32_t structure = 0;
    int32_t type = 0;
};

// What the catalogue's code asks of the program in a test: a folder of its
// own for the database files, dialogs that a test scripts and reads back, the
// catalogue's texts (the program's language codes among them) and the roles
// a tile is made with: none, for the catalogue's code asks nothing of the
// document through a tile.
class CatalogueFixture
{
public:
    CatalogueFixture() { platform::InstallStringTable(&m_strings); }
    ~CatalogueFixture() { platform::InstallStringTable(nullptr); }
    CatalogueFixture(const CatalogueFixture&) = delete;
    CatalogueFixture& operator=(const CatalogueFixture&) = delete;

    QString FilePath(const QString& name) const { return m_folder.filePath(name); }

    platform::ScriptedUiServices ui;
    FakeEngineRoles host;

private:
    static constexpr platform::StringTable::Entry kTexts[] = {
        {2, "CZ"},
        {6, "Chyba při I/O operaci s databází!"},
        {7, "Databáze má špatný obsah!"},
        {12, "CS"},
        {13, "CZE"},
        {14, "Databázi „%1“ právě používá jiný program, který do ní zapisuje (například editor katalogu). Zkuste to "
              "znovu za chvíli."},
        {1089, "0x05"},
    };
    QTemporaryDir m_folder;
    platform::StringTable m_strings{kTexts};
};
