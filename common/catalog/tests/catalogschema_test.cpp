#include "CatalogFixture.h"
#include "CatalogSchema.h"

#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace {

// The catalogue tables as the catalogue description lists them: column and
// catalogue type. L Long, I Integer, B Byte, S Single, T Text, D Date/Time,
// X Long Binary.
QStringList Languages(const QString& base)
{
    QStringList names;
    for (int n = 1; n <= 5; ++n)
        names << base + QString::number(n);
    return names;
}

std::map<QString, std::map<QString, char>> DescribedTables()
{
    std::map<QString, std::map<QString, char>> tables;
    auto add = [&](const QString& table, const QStringList& columns, char type) {
        for (const QString& column : columns)
            tables[table][column] = type;
    };
    add("tl_Database", {"Version", "CreatedBy", "ModifiedBy"}, 'T');
    add("tl_Database", {"Languages"}, 'I');
    add("tl_Database", {"CreateDate", "ModifyDate", "CreateTime", "ModifyTime"}, 'D');
    add("tl_Language", {"Language"}, 'T');
    add("tl_Language", {"Code"}, 'L');
    add("tl_Type", {"ID"}, 'L');
    add("tl_Type", Languages("Type"), 'T');
    add("tl_Type", {"Angle"}, 'S');
    add("tl_Type", {"GapWidth", "GapRed", "GapGreen", "GapBlue"}, 'B');
    for (const QString base : {"Material", "Structure", "Gloss"}) {
        add("tl_" + base, {"ID"}, 'L');
        add("tl_" + base, Languages(base), 'T');
    }
    add("tl_Lighting", {"StructureID", "GlossID"}, 'L');
    add("tl_Lighting", {"Ambient", "Diffuse", "Mirror", "Lustre"}, 'S');
    add("tl_Lighting", {"ColorTilesRed", "ColorTilesGreen", "ColorTilesBlue", "ColorMirrorRed",
                        "ColorMirrorGreen", "ColorMirrorBlue"}, 'B');
    add("tl_Brand", {"ID"}, 'L');
    add("tl_Brand", {"FullName", "ShortName", "Clause", "IIC", "Region", "City", "Street", "HouseNumber",
                     "Postbox", "Postcode", "Internet", "Email", "Phone", "Fax", "ContactTitle",
                     "ContactPerson", "ContactPhone", "ContactEmail", "Note"}, 'T');
    add("tl_Family", {"ID", "BrandID"}, 'L');
    add("tl_Family", Languages("Family"), 'T');
    add("tl_Serie", {"ID", "FamilyID"}, 'L');
    add("tl_Serie", Languages("Serie"), 'T');
    add("tl_Tile", {"ID", "SerieID", "TypeID", "MaterialID", "StructureID", "GlossID"}, 'L');
    add("tl_Tile", Languages("Title") + Languages("Description") + Languages("Currency") + QStringList{"SupplyNumber"}, 'T');
    add("tl_Tile", Languages("Price"), 'S');
    add("tl_Tile", {"DeliveryTime"}, 'I');
    add("tl_Tile", {"Geometry"}, 'X');
    return tables;
}

// The declared SQLite type that stands for each catalogue type.
const std::map<char, QString> declaredTypes = {
    {'L', "INTEGER"}, {'I', "SMALLINT"}, {'B', "TINYINT"}, {'S', "FLOAT"},
    {'T', "TEXT"}, {'D', "DOUBLE"}, {'X', "BLOB"}};

char Letter(CatalogColumnType type)
{
    switch (type) {
    case CatalogColumnType::Long: return 'L';
    case CatalogColumnType::Integer: return 'I';
    case CatalogColumnType::Byte: return 'B';
    case CatalogColumnType::Single: return 'S';
    case CatalogColumnType::Text: return 'T';
    case CatalogColumnType::DateTime: return 'D';
    case CatalogColumnType::LongBinary: return 'X';
    }
    return '?';
}

} // namespace

class CatalogSchemaTest : public CatalogFixture
{
protected:
    std::map<QString, char> TemplateColumns(const QString& table)
    {
        std::map<QString, char> columns;
        QSqlQuery query(database.Connection());
        EXPECT_TRUE(query.exec("SELECT name, type FROM pragma_table_info('" + table + "')"));
        while (query.next()) {
            const QString type = query.value(1).toString();
            char letter = '?';
            for (const auto& [candidate, declared] : declaredTypes)
                if (declared == type)
                    letter = candidate;
            columns[query.value(0).toString()] = letter;
        }
        return columns;
    }
};

TEST_F(CatalogSchemaTest, TemplateHoldsTheElevenTablesWithEveryColumnAndType)
{
    const auto described = DescribedTables();
    ASSERT_EQ(described.size(), 11u);
    QSqlQuery query(database.Connection());
    ASSERT_TRUE(query.exec("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tl\\_%' ESCAPE '\\'"));
    QStringList found;
    while (query.next())
        found << query.value(0).toString();
    EXPECT_EQ(found.size(), 11);
    for (const auto& [table, columns] : described)
        EXPECT_EQ(TemplateColumns(table), columns) << table.toStdString();
}

TEST_F(CatalogSchemaTest, CodeKnowsTheSameTablesAsTheTemplate)
{
    const auto described = DescribedTables();
    ASSERT_EQ(CatalogTables().size(), described.size());
    for (const CatalogTable& table : CatalogTables()) {
        std::map<QString, char> columns;
        for (const CatalogColumn& column : table.columns)
            columns[column.name] = Letter(column.type);
        EXPECT_EQ(columns, described.at(table.name)) << table.name.toStdString();
    }
}

TEST_F(CatalogSchemaTest, IdsAreAutoNumbersThatAreNeverReused)
{
    const int32_t first = Insert("tl_Gloss", {{"Gloss1", "Lesklá"}});
    const int32_t second = Insert("tl_Gloss", {{"Gloss1", "Matná"}});
    EXPECT_EQ(second, first + 1);
    ASSERT_TRUE(database.DeleteRows("tl_Gloss", "ID", second));
    EXPECT_EQ(Insert("tl_Gloss", {{"Gloss1", "Pololesklá"}}), second + 1);
}

TEST_F(CatalogSchemaTest, NewDatabaseHasNoDatabaseRowNoLanguagesAndNoPassword)
{
    EXPECT_EQ(Scalar("SELECT count(*) FROM tl_Database").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM tl_Language").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM db_Password").toInt(), 0);
}

TEST_F(CatalogSchemaTest, LightingRowAddedWithItsTwoIdsTakesTheDefaults)
{
    Insert("tl_Lighting", {{"StructureID", 4}, {"GlossID", 2}});
    EXPECT_FLOAT_EQ(static_cast<float>(Scalar("SELECT Ambient FROM tl_Lighting").toDouble()), 0.7f);
    EXPECT_EQ(Scalar("SELECT ColorMirrorBlue FROM tl_Lighting").toInt(), 255);
}

TEST_F(CatalogSchemaTest, NamesNeedNotBeUnique)
{
    Insert("tl_Brand", {{"FullName", "Keramo a.s."}, {"ShortName", "Keramo"}});
    Insert("tl_Brand", {{"FullName", "Keramo Export"}, {"ShortName", "Keramo"}});
    EXPECT_EQ(Scalar("SELECT count(*) FROM tl_Brand WHERE ShortName = 'Keramo'").toInt(), 2);
}

TEST_F(CatalogSchemaTest, DeletingABrandLeavesItsFamilies)
{
    const int32_t brand = Insert("tl_Brand", {{"FullName", "Keramo a.s."}, {"ShortName", "Keramo"}});
    Insert("tl_Family", {{"Family1", "Klasik"}, {"BrandID", brand}});
    ASSERT_TRUE(database.DeleteRows("tl_Brand", "ID", brand));
    EXPECT_EQ(Scalar("SELECT count(*) FROM tl_Family").toInt(), 1);
}
