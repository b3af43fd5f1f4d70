#include "CatalogEmptying.h"
#include "CatalogFixture.h"
#include "CatalogLists.h"

#include <QDateTime>

#include <gtest/gtest.h>

class CatalogEmptyingTest : public CatalogFixture
{
protected:
    void Fill()
    {
        Insert("tl_Language", {{"Language", "CZ"}, {"Code", 1}});
        ASSERT_EQ(StampModification(database, "x", QDateTime::currentDateTime()), 0);
        Insert("tl_Brand", {{"FullName", "B"}, {"ShortName", "B"}});
        Insert("tl_Gloss", {{"Gloss1", "G"}});
        Insert("tl_Lighting", {{"StructureID", 1}, {"GlossID", 1}});
        Insert("tl_Tile", {{"Title1", "T"}});
    }

    int Rows(const char* table) { return Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(); }
};

TEST_F(CatalogEmptyingTest, EmptiesAllElevenTables)
{
    Fill();
    ASSERT_EQ(EmptyCatalogue(database), 0);
    for (const char* table : {"tl_Tile", "tl_Brand", "tl_Lighting", "tl_Gloss", "tl_Database", "tl_Language"})
        EXPECT_EQ(Rows(table), 0) << table;
    EXPECT_GT(Insert("tl_Gloss", {{"Gloss1", "G"}}), 1) << "auto-numbers go on";
}

TEST_F(CatalogEmptyingTest, FailingTableStopsTheEmptyingThere)
{
    Fill();
    Execute("DROP TABLE tl_Gloss");
    EXPECT_EQ(EmptyCatalogue(database), -1);
    EXPECT_FALSE(database.LastError().isEmpty());
    EXPECT_EQ(Rows("tl_Tile"), 0);
    EXPECT_EQ(Rows("tl_Brand"), 0);
    EXPECT_EQ(Rows("tl_Lighting"), 0);
    EXPECT_EQ(Rows("tl_Database"), 1) << "tables after the failing one keep their rows";
    EXPECT_EQ(Rows("tl_Language"), 1);
}
