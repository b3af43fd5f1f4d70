/*
 * Loads the sample's tiles into the entry list and checks their order, the narrowing by brand and
 * family, the find position and the handling of damaged rows. Expected IDs are looked up by name
 * in the same database, so the tests do not depend on the numbers in the sample. Narrowing fields
 * are set first and take effect with ApplyFilter. The damage tests change the tables over the open
 * connection and then load again.
 */
#include "CTileEntryList.h"
#include "StateFixture.h"
#include "TileGeometry.h"
#include "TileLoading.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

class TileListTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        ASSERT_EQ(database.Open(samplePath, QString()), CatalogDatabase::OpenResult::Opened);
    }

    // Reads in language 1 into the shared list, replacing what an earlier call put there.
    TileLoadResult Load() { return LoadTileEntries(database, 1, list); }

    // Returns -1 when the query has no row, so a misspelt name in a test shows up as a count that
    // does not fit.
    int32_t IdOf(const QString& sql)
    {
        QSqlQuery query(database.Connection());
        EXPECT_TRUE(query.exec(sql));
        return query.next() ? query.value(0).toInt() : -1;
    }

    void Execute(const QString& sql)
    {
        QSqlQuery query(database.Connection());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (const TileEntry& entry : list.Entries())
            titles << entry.title;
        return titles;
    }

    CatalogDatabase database;
    CTileEntryList list;
};

TEST_F(TileListTest, TheSampleListsTwentyTilesNewestFirstAndTheSameAgain)
{
    const TileLoadResult result = Load();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.faults.empty());
    ASSERT_EQ(list.Count(), 20);
    EXPECT_EQ(list.VisibleCount(), 20);
    const TileEntry& first = list.Entries().front();
    EXPECT_EQ(first.title, QStringLiteral("Azzurro onda 200x50"));
    EXPECT_EQ(first.brandShortName, QStringLiteral("Sole"));
    EXPECT_EQ(first.familyName, QStringLiteral("Mare"));
    EXPECT_EQ(first.serieName, QStringLiteral("Azzurro"));
    EXPECT_EQ(first.width, 200.0f);
    EXPECT_EQ(first.height, 50.0f);
    // Newest first means the highest ID first.
    EXPECT_EQ(first.id, IdOf(QStringLiteral("SELECT max(ID) FROM tl_Tile")));

    // The second load must neither append to the list nor change its order.
    const QStringList once = Titles();
    Load();
    EXPECT_EQ(Titles(), once);
}

TEST_F(TileListTest, NarrowingByBrandFamilyAndBackToAll)
{
    Load();
    // The brand alone leaves 8 tiles. Adding the family below leaves 5 of them, because both
    // conditions have to hold.
    list.brandNarrowing = IdOf(QStringLiteral("SELECT ID FROM tl_Brand WHERE ShortName = 'ObkladyBrno'"));
    list.ApplyFilter();
    EXPECT_EQ(list.VisibleCount(), 8);
    list.familyNarrowing = IdOf(QStringLiteral("SELECT ID FROM tl_Family WHERE Family1 = 'Příroda'"));
    list.ApplyFilter();
    EXPECT_EQ(list.VisibleCount(), 5);
    // Compares the flag of each entry with its family, so a tile hidden wrongly is noticed as well
    // as one shown wrongly.
    EXPECT_TRUE(std::all_of(list.Entries().begin(), list.Entries().end(), [&](const TileEntry& entry) {
        return entry.visible == (entry.familyId == list.familyNarrowing);
    }));

    // The narrowing survives a reload.
    Load();
    list.ApplyFilter();
    EXPECT_EQ(list.VisibleCount(), 5);

    list.ResetNarrowing();
    list.ApplyFilter();
    EXPECT_EQ(list.VisibleCount(), 20);
}

TEST_F(TileListTest, TheFindPositionCountsVisibleTilesOnly)
{
    Load();
    list.brandNarrowing = IdOf(QStringLiteral("SELECT ID FROM tl_Brand WHERE ShortName = 'ObkladyBrno'"));
    list.ApplyFilter();
    // Positions count from 0, so 2 is the third visible tile.
    list.SetFindPosition(2);
    ASSERT_NE(list.FindEntry(), nullptr);
    EXPECT_EQ(list.FindIndex(), 2);
    EXPECT_EQ(list.FindEntry()->brandId, list.brandNarrowing);
    EXPECT_EQ(list.FindEntry(), list.VisibleAt(2));

    // Eight tiles are visible, in rows 0 to 7. Row 8 is the first one past the end and leaves no
    // find entry.
    list.SetFindPosition(8);
    EXPECT_EQ(list.FindIndex(), -1);
    EXPECT_EQ(list.FindEntry(), nullptr);

    // Sets a valid position first, so that ShowAllTiles has one to clear.
    list.SetFindPosition(0);
    list.ShowAllTiles();
    EXPECT_EQ(list.FindIndex(), -1);
    EXPECT_EQ(list.VisibleCount(), 20);
}

TEST_F(TileListTest, ATileWhoseSerieHasNoFamilyIsNotListed)
{
    const int32_t serie = IdOf(QStringLiteral("SELECT ID FROM tl_Serie WHERE Serie1 = 'Azzurro'"));
    // Counted before the family is broken, and taken from the table rather than written as a
    // number. The load still succeeds and lists 20 less this count.
    const int32_t tiles = IdOf(QStringLiteral("SELECT count(*) FROM tl_Tile WHERE SerieID = %1").arg(serie));
    Execute(QStringLiteral("UPDATE tl_Serie SET FamilyID = 9999 WHERE ID = %1").arg(serie));
    ASSERT_TRUE(Load().ok);
    EXPECT_EQ(list.Count(), 20 - tiles);
}

TEST_F(TileListTest, AGeometryEndingAfterTheFileNameIsThatTilesFaultOnly)
{
    const int32_t id = IdOf(QStringLiteral("SELECT ID FROM tl_Tile WHERE Title1 = 'Dub 150x600'"));
    QSqlQuery read(database.Connection());
    ASSERT_TRUE(read.exec(QStringLiteral("SELECT Geometry FROM tl_Tile WHERE ID = %1").arg(id)) && read.next());
    const QByteArray whole = read.value(0).toByteArray();
    TileGeometry geometry;
    // The intact geometry is parsed for its point count, which the length of the cut depends on.
    // With 4 points, 56 + 32 = 88 bytes would go from the end.
    ASSERT_EQ(ParseTileGeometry(whole, geometry), TileGeometryStatus::Ok);
    // The fourteen 4-byte values and the points follow the two names.
    const QByteArray names = whole.left(whole.size() - 14 * 4 - 8 * geometry.pointCount);
    QSqlQuery write(database.Connection());
    write.prepare(QStringLiteral("UPDATE tl_Tile SET Geometry = ? WHERE ID = ?"));
    write.addBindValue(names);
    write.addBindValue(id);
    ASSERT_TRUE(write.exec());

    const TileLoadResult result = Load();
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.faults.size(), 1u);
    EXPECT_EQ(result.faults[0].tileId, id);
    EXPECT_EQ(result.faults[0].status, TileGeometryStatus::Truncated);
    EXPECT_TRUE(TileGeometryFaultReport(result.faults).startsWith(QStringLiteral("Dub 150x600 (ID %1): ").arg(id)));
    // The damaged tile stays in the list and is merely without a usable size, which is why 19 of
    // the 20 have a positive width and height.
    EXPECT_EQ(list.Count(), 20);
    EXPECT_EQ(std::count_if(list.Entries().begin(), list.Entries().end(),
                            [](const TileEntry& entry) { return entry.width > 0 && entry.height > 0; }),
              19);
}

TEST_F(TileListTest, AReadingLanguageOutsideOneToFiveReadsNothing)
{
    // Fills the list first, so the count of 0 below shows that the refused load emptied it.
    Load();
    const TileLoadResult result = LoadTileEntries(database, 6, list);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
