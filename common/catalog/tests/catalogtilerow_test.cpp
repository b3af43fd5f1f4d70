#include "CatalogTileRow.h"

#include "CatalogFixture.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One brand, family and serie with a tile whose every row is there, a tile
// whose material row is missing and a tile whose serie row is missing; the
// texts in language 2 are the ones read.
class CatalogTileJoinTest : public CatalogFixture
{
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        const int32_t brand = Insert("tl_Brand", {{"ShortName", "Alfa"}, {"FullName", "Alfa a.s."}});
        const int32_t family = Insert("tl_Family", {{"Family1", "Rodina"}, {"Family2", "Family"}, {"BrandID", brand}});
        serie = Insert("tl_Serie", {{"Serie1", "Řada"}, {"Serie2", "Serie"}, {"FamilyID", family}});
        material = Insert("tl_Material", {{"Material2", "Ceramic"}});
        gloss = Insert("tl_Gloss", {{"Gloss2", "Matt"}});
        type = Insert("tl_Type", {{"Type2", "Wall"}});
        structure = Insert("tl_Structure", {{"Structure2", "Smooth"}});
        complete = Tile("Complete", 12.5);
        withoutMaterial = Tile("No material", QVariant());
        Execute(QStringLiteral("UPDATE tl_Tile SET MaterialID = 999 WHERE ID = %1").arg(withoutMaterial));
        const int32_t withoutSerie = Tile("No serie", QVariant());
        Execute(QStringLiteral("UPDATE tl_Tile SET SerieID = 999 WHERE ID = %1").arg(withoutSerie));
    }

    int32_t Tile(const QString& title, const QVariant& price)
    {
        return Insert("tl_Tile", {{"Title1", QStringLiteral("CZ ") + title},
                                  {"Title2", title},
                                  {"Price2", price},
                                  {"Currency2", "EUR"},
                                  {"SupplyNumber", QStringLiteral("SN ") + title},
                                  {"Geometry", QByteArray("record")},
                                  {"SerieID", serie},
                                  {"MaterialID", material},
                                  {"GlossID", gloss},
                                  {"TypeID", type},
                                  {"StructureID", structure}});
    }

    std::vector<CatalogTileRow> Read(TileLookupRows lookups, const QString& condition = {},
                                     const QVariant& value = {})
    {
        QSqlQuery query(database.Connection());
        EXPECT_TRUE(query.prepare(CatalogTileJoinSql(2, lookups, condition))) << query.lastError().text().toStdString();
        if (value.isValid())
            query.addBindValue(value);
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        std::vector<CatalogTileRow> rows;
        CatalogTileRowReader reader;
        while (query.next())
            rows.push_back(reader.Read(query));
        return rows;
    }

    int32_t serie = 0;
    int32_t material = 0;
    int32_t gloss = 0;
    int32_t type = 0;
    int32_t structure = 0;
    int32_t complete = 0;
    int32_t withoutMaterial = 0;
};

} // namespace

struct JoinCase {
    const char* name;
    TileLookupRows lookups;
    std::vector<QString> titles;
};

class CatalogTileJoinRows : public CatalogTileJoinTest, public testing::WithParamInterface<JoinCase>
{
};

TEST_P(CatalogTileJoinRows, ATileWithoutItsSerieIsNeverListedAndTheCountAgrees)
{
    const JoinCase& c = GetParam();
    std::vector<QString> titles;
    for (const CatalogTileRow& row : Read(c.lookups))
        titles.push_back(row.title);
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(Scalar(CatalogTileCountSql(c.lookups)).toInt(), int(c.titles.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, CatalogTileJoinRows,
    testing::Values(JoinCase{"RequiredLeavesOutATileWithoutItsMaterial", TileLookupRows::Required, {"Complete"}},
                    JoinCase{"OptionalKeepsIt", TileLookupRows::Optional, {"Complete", "No material"}}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

TEST_F(CatalogTileJoinTest, ARowReadsEveryValueInTheLanguage)
{
    const std::vector<CatalogTileRow> rows = Read(TileLookupRows::Optional);
    ASSERT_EQ(rows.size(), 2u);
    const CatalogTileRow& row = rows[0];
    EXPECT_EQ(row.id, complete);
    EXPECT_EQ(row.description, "");
    EXPECT_EQ(row.price, 12.5f);
    EXPECT_EQ(row.currency, "EUR");
    EXPECT_EQ(row.supplyNumber, "SN Complete");
    EXPECT_EQ(row.geometry, QByteArray("record"));
    EXPECT_EQ(row.serieId, serie);
    EXPECT_EQ(row.serieName, "Serie");
    EXPECT_EQ(row.familyName, "Family");
    EXPECT_EQ(row.brandShortName, "Alfa");
    EXPECT_EQ(row.brandFullName, "Alfa a.s.");
    EXPECT_EQ(std::vector<int32_t>({row.materialId, row.glossId, row.typeId, row.structureId}),
              std::vector<int32_t>({material, gloss, type, structure}));
    EXPECT_EQ(QStringList({row.materialName, row.glossName, row.typeName, row.structureName}),
              QStringList({"Ceramic", "Matt", "Wall", "Smooth"}));
    // A null price reads 0; the missing material row leaves its name empty
    // but keeps the tile's reference.
    EXPECT_EQ(rows[1].price, 0.0f);
    EXPECT_EQ(rows[1].materialId, 999);
    EXPECT_TRUE(rows[1].materialName.isEmpty());
    EXPECT_EQ(rows[1].glossName, "Matt");
}

TEST_F(CatalogTileJoinTest, AConditionNamesItsTableAndTakesABoundValue)
{
    const std::vector<CatalogTileRow> byId =
        Read(TileLookupRows::Optional, QStringLiteral("tl_Tile.ID = ?"), withoutMaterial);
    ASSERT_EQ(byId.size(), 1u);
    EXPECT_EQ(byId[0].title, "No material");
    EXPECT_TRUE(Read(TileLookupRows::Required, QStringLiteral("tl_Tile.ID = ?"), withoutMaterial).empty());
    EXPECT_TRUE(Read(TileLookupRows::Optional, QStringLiteral("tl_Tile.SupplyNumber = ?"),
                     QStringLiteral("x' OR '1' = '1"))
                    .empty());
}
