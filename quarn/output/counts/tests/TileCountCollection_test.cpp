/*
 * Lays small areas of whole tiles, collects their counts into a list and checks the records that
 * come out. The tests cover which tiles share a record, how counts, coefficients and prices add
 * up, and which areas, tiles or decors stay out. Most go through Collect, which recounts the areas
 * on each call, so counts written into an area by hand last only where its laying does not replace
 * them.
 */
#include "counts/TileCountCollection.h"

#include "counts/tests/LaidAreasFixture.h"

#include "area/CDecorating.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "records/CTileCount.h"
#include "records/CTileCountList.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TileCountCollectionTest : public LaidAreasFixture
{
protected:
    // The pointers are borrowed from the list. The next Collect empties it, so records from an
    // earlier call must not be read afterwards.
    std::vector<const CTileCount*> Collect()
    {
        EXPECT_EQ(CollectTileCounts(&list, areas, host.lists), 0);
        std::vector<const CTileCount*> records;
        for (const auto& record : list.Records())
            records.push_back(record.get());
        return records;
    }

    CTileCountList list;
};

TEST_F(TileCountCollectionTest, WithoutAListNothingIsTouchedAndWithoutAreasTheListIsEmptied)
{
    CRectTileArea* area = AddArea(2, 1);
    // With a tile set, a laying would count 2 on this area. The 0 expected below shows that the
    // missing list is noticed before any recount.
    area->SetPrimaryTile(*MakeTile(host, {"Bílá"}));
    EXPECT_EQ(CollectTileCounts(nullptr, areas, host.lists), -1);
    EXPECT_EQ(area->primTileCount, 0);

    areas.RemoveAll();
    // A leftover record, so that the empty result has to come from the clearing and not from a
    // list that was empty anyway.
    list.AddCount(QStringLiteral("old"), {}, {}, {}, {}, 1, 1, 1, 0, 1, 0, {});
    EXPECT_TRUE(Collect().empty());
}

// The offer loads each record's picture from its texture path: the file
// the catalogue names, as this file system has it, with the catalogue's
// backslashes and letter case.
TEST_F(TileCountCollectionTest, EachRecordNamesItsOwnTextureAsTheFileSystemHasIt)
{
    QTemporaryDir root;
    // Two pictures share the name k30.png and differ in folder and colour, so a pixel tells which
    // file a path leads to. The third file does exist: two levels up from Textures/kat is the
    // root, where venku.png is written. Its empty path therefore cannot come from a missing
    // picture.
    const struct
    {
        const char* title;
        const char* stored;  // the catalogue's file below the database's folder
        const char* written; // where the picture is, "" for none
        QColor colour;
    } tiles[] = {{"Bílá", "KRETA\\k30.png", "Textures/kat/Kreta/k30.png", QColor(200, 20, 20)},
                 {"Modrá", "Nebe\\k30.png", "Textures/kat/Nebe/k30.png", QColor(20, 20, 200)},
                 {"Venku", "..\\..\\venku.png", "venku.png", QColor(20, 200, 20)}};
    // The stored names are resolved below Textures/kat: this setting gives the first part, and the
    // folder entered for database 0, the number each tile gets below, gives the second.
    host.settings.settings[{"Default paths", "TextureDir"}] = root.filePath(QStringLiteral("Textures"));
    host.catalogue.textureFolders[0] = QStringLiteral("kat");
    for (const auto& tile : tiles) {
        const QString file = root.filePath(QString::fromUtf8(tile.written));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(tile.colour);
        ASSERT_TRUE(picture.save(file));
        auto catalogueTile = MakeTile(host, {tile.title});
        catalogueTile->databaseNumber = 0;
        catalogueTile->textureFile = QString::fromUtf8(tile.stored);
        AddArea(1, 1)->SetPrimaryTile(*catalogueTile);
    }

    const std::vector<const CTileCount*> records = Collect();
    ASSERT_EQ(records.size(), 3u);
    for (const CTileCount* record : records) {
        if (record->title == QStringLiteral("Venku")) {
            EXPECT_EQ(record->texturePath, QString()) << "a path out of the texture folder is read nowhere";
            continue;
        }
        // PNG keeps pixels unchanged, so the colour can be compared for equality.
        const QImage loaded(record->texturePath);
        ASSERT_FALSE(loaded.isNull()) << record->texturePath.toStdString();
        EXPECT_EQ(loaded.pixelColor(5, 5), record->title == QStringLiteral("Bílá") ? tiles[0].colour : tiles[1].colour);
    }
}

TEST_F(TileCountCollectionTest, TheSameTileInTwoAreasIsOneRecordWithSummedCountsAndPrices)
{
    // The two tiles are separate objects with equal values, so one record means that tiles are
    // matched by what they hold.
    AddArea(5, 2)->SetPrimaryTile(*MakeTile(host, {"Bílá"}));
    CRectTileArea* second = AddArea(11, 1);
    second->SetPrimaryTile(*MakeTile(host, {"Bílá"}));
    second->coefWork = 1.3f;

    const std::vector<const CTileCount*> records = Collect();
    ASSERT_EQ(records.size(), 1u);
    const CTileCount& record = *records[0];
    EXPECT_EQ(record.count, 21);
    EXPECT_EQ(record.cutCount, 0);
    // 10 from the first area; ceil(1.3 × 11) = ceil(14.3) = 15 from the second.
    EXPECT_EQ(record.kCount, 25);
    // Prices are kept in cents: 2.5 a tile is 250, which makes 5250 for the 21 tiles counted and
    // 6250 for the 25 after the coefficient.
    EXPECT_EQ(record.countPriceCents, 21 * 250);
    EXPECT_EQ(record.kPriceCents, 25 * 250);
    EXPECT_EQ(record.number, 1);
    EXPECT_EQ(record.brandFullName, "Keramika a.s.");
    EXPECT_EQ(record.supplyNumber, "K-100");
    EXPECT_EQ(record.family, "Rodina");
    EXPECT_EQ(record.serie, "Řada");
}

struct KCountCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int32_t columns;
    float coefWork;
    float coefTrimm;
    int32_t kCount;
};

class KCounts : public TileCountCollectionTest, public ::testing::WithParamInterface<KCountCase>
{
};

TEST_P(KCounts, AreTheCountTimesBothCoefficientsRoundedUp)
{
    const KCountCase& c = GetParam();
    // A single row, so the tile count equals the number of columns.
    CRectTileArea* area = AddArea(c.columns, 1);
    area->SetPrimaryTile(*MakeTile(host, {"Bílá"}));
    // The trim belongs to the tile and the work coefficient to the area, so the trim can be set
    // only once the area has its tile.
    area->primaryTile->coefTrimm = c.coefTrimm;
    area->coefWork = c.coefWork;
    const std::vector<const CTileCount*> records = Collect();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->kCount, c.kCount);
}

// By hand: 10 × 1.3 is 13 and must not tip over to 14, 11 × 1.3 = 14.3 gives 15, 10 × 1.1 × 1.2 =
// 13.2 gives 14, and 7 without coefficients stays 7.
const KCountCase kKCountCases[] = {
    {"TenTilesWorkOnePointThree", 10, 1.3f, 1.0f, 13},
    {"ElevenTilesWorkOnePointThree", 11, 1.3f, 1.0f, 15},
    {"TrimAndWorkMultiply", 10, 1.1f, 1.2f, 14},
    {"NoCoefficients", 7, 1.0f, 1.0f, 7},
};

INSTANTIATE_TEST_SUITE_P(Collection, KCounts, ::testing::ValuesIn(kKCountCases),
                         [](const ::testing::TestParamInfo<KCountCase>& info) { return info.param.name; });

TEST_F(TileCountCollectionTest, AnotherPriceOrCurrencyMakesAnotherRecord)
{
    // The tiles differ from this one in price alone, then in currency alone. The widths 2, 3 and 4
    // show which area each record came from.
    AddArea(2, 1)->SetPrimaryTile(*MakeTile(host, {"Bílá", 2.5f, "Kč"}));
    AddArea(3, 1)->SetPrimaryTile(*MakeTile(host, {"Bílá", 3.0f, "Kč"}));
    AddArea(4, 1)->SetPrimaryTile(*MakeTile(host, {"Bílá", 2.5f, "EUR"}));
    const std::vector<const CTileCount*> records = Collect();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->count, 2);
    EXPECT_EQ(records[1]->count, 3);
    EXPECT_EQ(records[2]->count, 4);
}

TEST_F(TileCountCollectionTest, TheSecondaryTileCountsOnlyUnderTwoAlternatingTiles)
{
    CRectTileArea* one = AddArea(2, 1, CTileArea::kOneTile);
    one->SetPrimaryTile(*MakeTile(host, {"Bílá"}));
    one->SetSecondaryTile(*MakeTile(host, {"Černá"}), host);
    // A secondary tile kept from an earlier two-tile laying.
    one->paveType = CTileArea::kOneTile;
    CRectTileArea* two = AddArea(4, 1, CTileArea::kTwoTiles);
    two->SetPrimaryTile(*MakeTile(host, {"Modrá"}));
    two->SetSecondaryTile(*MakeTile(host, {"Zelená"}), host);

    const std::vector<const CTileCount*> records = Collect();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->title, "Bílá");
    EXPECT_EQ(records[0]->count, 2);
    // Numbered in the order of first appearance: primary before secondary.
    EXPECT_EQ(records[1]->title, "Modrá");
    EXPECT_EQ(records[1]->number, 2);
    EXPECT_EQ(records[2]->title, "Zelená");
    EXPECT_EQ(records[2]->number, 3);
    // How the four places are shared between the two tiles is left open; only their sum is fixed.
    EXPECT_EQ(records[1]->count + records[2]->count, 4);
}

TEST_F(TileCountCollectionTest, DecorsCountForEveryAreaAnUnlaidAreaKeepingItsStoredCounts)
{
    CRectTileArea* unlaid = AddArea(2, 1, CTileArea::kNotLaid);
    unlaid->bDecoratings = true;
    auto decor = std::make_unique<CDecorating>();
    decor->SetTile(*MakeTile(host, {"Dekor"}), 0.0f, 70, 70);
    // An area that is not laid is not recounted, so these numbers set by hand are the ones
    // collected. Its paving adds no record of its own.
    decor->tileCount = 2;
    decor->tileCountCut = 1;
    unlaid->AddDecor(decor.release());
    // A decor switched off counts nothing.
    CRectTileArea* switchedOff = AddArea(2, 1, CTileArea::kNotLaid);
    auto hidden = std::make_unique<CDecorating>();
    hidden->SetTile(*MakeTile(host, {"Skrytý"}), 0.0f, 70, 70);
    // A count above 0, so that only the switch can keep this decor out.
    hidden->tileCount = 5;
    switchedOff->AddDecor(hidden.release());
    switchedOff->bDecoratings = false;

    const std::vector<const CTileCount*> records = Collect();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->title, "Dekor");
    EXPECT_EQ(records[0]->count, 2);
    EXPECT_EQ(records[0]->cutCount, 1);
}

TEST_F(TileCountCollectionTest, AnAreaSwitchedOffFromLayingAddsNoLaidTiles)
{
    CRectTileArea* area = AddArea(3, 1);
    area->SetPrimaryTile(*MakeTile(host, {"Bílá"}));
    area->isTiled = false;
    // A stale count. The paving type is still one tile, so the area is recounted, and the laying
    // has to replace this 3 by 0; without the recount the 3 would be collected.
    area->primTileCount = 3;
    EXPECT_TRUE(Collect().empty());
}

TEST_F(TileCountCollectionTest, APatternLaidAreaAddsEachPatternTileWithItsOwnCounts)
{
    CPattern pattern(host);
    pattern.id = 7;
    pattern.gap = 0;
    // The pattern is two 100-wide tiles side by side, at x = 0 and x = 100. Repeating it every 200
    // across and 100 down fills the plane without gaps, so the 4 × 2 area below takes 8 whole
    // tiles.
    pattern.nextH = QPoint(200, 0);
    pattern.nextV = QPoint(0, 100);
    for (const auto& [title, x] : {std::pair{"Levá", 0}, std::pair{"Pravá", 100}}) {
        auto patternArea = std::make_unique<CPatternArea>(host);
        patternArea->SetTile(*MakeTile(host, {title}), 0);
        patternArea->SetPosition(x, 0);
        pattern.areas.Append(std::move(patternArea));
    }
    pattern.DefineOrigin();
    // The lists hold a plain pointer to this local pattern, so collecting is possible only while
    // it is in scope.
    host.lists.patterns[7] = &pattern;

    CRectTileArea* area = AddArea(4, 2, CTileArea::kPattern);
    area->patternID = 7;
    const std::vector<const CTileCount*> records = Collect();
    // One entry for each pattern tile, in the order they were appended; the comparisons by index
    // below rely on it.
    ASSERT_EQ(area->patternTileCounts.size(), 2u);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->title, "Levá");
    EXPECT_EQ(records[0]->count, area->patternTileCounts[0].first);
    EXPECT_EQ(records[1]->title, "Pravá");
    EXPECT_EQ(records[1]->count, area->patternTileCounts[1].first);
    EXPECT_EQ(records[0]->count + records[1]->count, 8);

    // A pattern that is gone adds nothing.
    area->patternID = 8;
    EXPECT_TRUE(Collect().empty());
}

} // namespace
