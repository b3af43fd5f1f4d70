/*
 * Checks the calculation document that WriteCalculationXml builds in memory and the pictures it
 * leaves in the output folder. The fixture holds the sender, the order and the count list. A test
 * fills the list and sets the order's switches first, because Write() builds the document from
 * their state at that moment, and then reads the returned tree by element path. Expected values
 * are mostly the printed texts, so rounding, separators and currency are checked together with the
 * sums.
 */
#include "calculation/CalculationXml.h"

#include "order/COrderInfo.h"
#include "records/CTileCountList.h"
#include "xml/XmlElement.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::XmlDocument;
using platform::XmlElement;

// Source pictures and output have separate temporary folders, so whatever is found in the output
// folder was written by the builder. Both folders go when the fixture does.
class CalculationXmlTest : public ::testing::Test
{
protected:
    CalculationXmlTest()
    {
        sender.applicationName = QStringLiteral("QUARN 3.1");
        sender.company = QStringLiteral("Obklady s.r.o.");
        // The third line is empty on purpose: it must still give an element, which Text() tells
        // apart from a missing one.
        sender.companyLines = {"Hlavní 1", "Brno", "", "IČ 123"};
        order.outputFolder = output.path() + QLatin1Char('/');
        order.customerName = QStringLiteral("Jan Novák");
        defaultTile.fill(Qt::gray);
    }

    // Adds a tile 150 mm high with 12 pieces, 2 cut and 14 in the "countk" element. The price is
    // per piece and is multiplied by the 12: at 8.333333 that gives 100.00, where 14 would give
    // 116.67.
    void AddRecord(const char* title, float width, float price, const QString& picture = {})
    {
        counts.AddCount(QString::fromUtf8(title), "Keramika", "Keramika a.s.", "KER", "K-1", width, 150.0f, 12, 2,
                        14, price, "Kč");
        // A second call after AddCount, and the order matters: the tests expect the picture on the
        // record just added.
        counts.SetCurrentNames("Rodina", "Řada", picture);
    }

    XmlElement Write()
    {
        // EXPECT, not ASSERT, since ASSERT needs a function that returns void. The document is a
        // member so that it outlives this call while the test reads its elements.
        EXPECT_EQ(WriteCalculationXml(sender, order, counts, defaultTile, &document), 0);
        return document.root();
    }

    QString PicturePath(const char* name, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        const QString path = pictures.filePath(QString::fromUtf8(name));
        // The format is given outright because Qt would otherwise take it from the extension, and
        // saving "modra.xyz" would fail.
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    static QString Text(const XmlElement& parent, const QString& path)
    {
        // The walk does not stop at a missing step; the null check comes after the last one.
        // "<missing>" keeps an absent element from passing as an empty text.
        XmlElement element = parent;
        for (const QString& name : path.split(QLatin1Char('/')))
            element = element.firstChild(name);
        return element.isNull() ? QStringLiteral("<missing>") : element.text();
    }

    QTemporaryDir output;
    QTemporaryDir pictures;
    CalculationSender sender;
    COrderInfo order;
    CTileCountList counts;
    // The pixels are undefined until the constructor's body fills them. The picture test expects
    // this 48 x 48 size back unscaled.
    QImage defaultTile{48, 48, QImage::Format_RGB888};
    XmlDocument document;
};

TEST_F(CalculationXmlTest, HeaderTilesAndPricesCarryTheRecordsInTheirFormats)
{
    AddRecord("Bílá", 299.6f, 100.0f / 12.0f);
    // With tile pictures off, neither a "tile_preview" element nor a file may appear; the checks
    // at the end of the test depend on it.
    order.showTilePictures = false;
    order.showPrices = true;
    order.vatRate = 20.0f;
    const XmlElement root = Write();
    EXPECT_EQ(root.name(), "calculation");
    EXPECT_EQ(root.attribute("quarn"), "QUARN 3.1");
    EXPECT_EQ(Text(root, "header/company/name"), "Obklady s.r.o.");
    EXPECT_EQ(Text(root, "header/company/line4"), "IČ 123");
    EXPECT_EQ(Text(root, "header/company/line3"), "");
    EXPECT_EQ(Text(root, "header/customer/name"), "Jan Novák");
    const XmlElement tile = root.firstChild("tiles").firstChild("tile");
    EXPECT_EQ(Text(tile, "size"), "(300x150) mm");
    EXPECT_TRUE(tile.firstChild("tile_preview").isNull());
    EXPECT_EQ(Text(tile, "priceitem"), "8.33 Kč");
    EXPECT_EQ(Text(tile, "count"), "12 ks");
    EXPECT_EQ(Text(tile, "countk"), "14 ks");
    EXPECT_EQ(Text(tile, "countcut"), "2 ks");
    // A pack of 12 at 100.00: 12 pieces at the stored 8.333333, rounded once
    // (not 12 x 8.33 as the unit price prints, 99.96).
    EXPECT_EQ(Text(tile, "price"), "100.00 Kč");
    EXPECT_EQ(Text(root, "price/total"), "100.00 Kč");
    EXPECT_EQ(Text(root, "price/vatvalue"), "20.0%");
    EXPECT_EQ(Text(root, "price/vatprice"), "20.00 Kč");
    EXPECT_EQ(Text(root, "price/totalvat"), "120.00 Kč");
    // The document is only in memory; the offer's folder holds no picture.
    EXPECT_TRUE(order.writtenFiles.isEmpty());
    EXPECT_TRUE(QDir(output.path()).isEmpty());
}

TEST_F(CalculationXmlTest, AnEmptyListGivesEmptyTilesAndZeroPricesWithoutCurrency)
{
    order.showPrices = true;
    const XmlElement root = Write();
    EXPECT_TRUE(root.firstChild("tiles").children().isEmpty());
    // The separating space is printed even when there is no currency to follow it.
    EXPECT_EQ(Text(root, "price/total"), "0.00 ");
    EXPECT_EQ(Text(root, "price/totalvat"), "0.00 ");
}

struct SizeCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of ASCII letters and
    // digits.
    const char* name;
    float width;
    const char* size;
};

class TileSizes : public CalculationXmlTest, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(TileSizes, RoundAnExactHalfDown)
{
    AddRecord("Bílá", GetParam().width, 1.0f);
    order.showTilePictures = false;
    EXPECT_EQ(Text(Write(), "tiles/tile/size"), GetParam().size);
}

// 300.5 and 0.5 are exact in binary floating point, so they are true halves: they give 300 and 0,
// where rounding halves up would give 301 and 1.
const SizeCase kSizeCases[] = {
    {"AboveHalf", 299.6f, "(300x150) mm"}, {"BelowHalf", 300.4f, "(300x150) mm"},
    {"ExactHalf", 300.5f, "(300x150) mm"}, {"HalfOfOne", 0.5f, "(0x150) mm"},
    {"MoreThanHalfOfOne", 0.6f, "(1x150) mm"},
};

INSTANTIATE_TEST_SUITE_P(Calculation, TileSizes, ::testing::ValuesIn(kSizeCases),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// Four cases: a picture larger than the box, two paths that do not load (one in Windows form), and
// a readable picture whose extension has no encoder. The first is halved from 200 x 100 to 100 x
// 50, keeping its proportions.
TEST_F(CalculationXmlTest, TilePicturesAreFittedIntoTheBoxAndMissingOnesShareTheDefault)
{
    AddRecord("Bílá", 300.0f, 1.0f, PicturePath("bila.png", QSize(200, 100)));
    AddRecord("Černá", 300.0f, 2.0f, pictures.filePath("chybi.jpg"));
    AddRecord("Šedá", 300.0f, 3.0f, QStringLiteral("C:\\Textury\\neni.jpg"));
    AddRecord("Modrá", 300.0f, 4.0f, PicturePath("modra.xyz", QSize(50, 100)));
    // No logo file is made here: the flag alone puts "company.jpg" in the header and first in the
    // written-files list.
    sender.companyLogo = true;
    const XmlElement root = Write();
    const QList<XmlElement> tiles = root.firstChild("tiles").children("tile");
    // ASSERT, because the indexing below would run past a shorter list.
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_EQ(Text(tiles[0], "tile_preview/image"), "bila.png");
    EXPECT_EQ(Text(tiles[0], "tile_preview/width"), "100");
    EXPECT_EQ(Text(tiles[0], "tile_preview/height"), "50");
    EXPECT_EQ(QImage(output.filePath("bila.png")).size(), QSize(100, 50));
    for (int i : {1, 2}) {
        EXPECT_EQ(Text(tiles[i], "tile_preview/image"), "default_tile.jpg");
        EXPECT_EQ(Text(tiles[i], "tile_preview/width"), "48");
    }
    EXPECT_EQ(QImage(output.filePath("default_tile.jpg")).size(), QSize(48, 48));
    // No encoder for the extension: referenced, not written.
    EXPECT_EQ(Text(tiles[3], "tile_preview/image"), "modra.xyz");
    EXPECT_EQ(Text(tiles[3], "tile_preview/width"), "50");
    EXPECT_FALSE(QFile::exists(output.filePath("modra.xyz")));
    EXPECT_EQ(Text(root, "header/company/company_logo/width"), "200");
    // Names are listed once per reference, in document order: the default picture appears twice
    // for its two tiles, and "modra.xyz" is listed although no file was made.
    EXPECT_EQ(order.writtenFiles, QStringList({"company.jpg", "bila.png", "default_tile.jpg", "default_tile.jpg",
                                               "modra.xyz"}));
}

// Each price block as "total|vatvalue|vatprice|totalvat", a line each.
std::string PriceBlocks(const XmlElement& root)
{
    QStringList blocks;
    for (const XmlElement& price : root.children("price")) {
        QStringList texts;
        for (const char* name : {"total", "vatvalue", "vatprice", "totalvat"})
            texts << price.firstChild(QString::fromLatin1(name)).text();
        blocks << texts.join(u'|');
    }
    return blocks.join(u'\n').toStdString();
}

// CZK is 10 x 10.00 + 5 x 2.50 = 112.50, with 22.50 VAT; EUR is 2 x 5.00 = 10.00, with 2.00 VAT.
// The EUR row stands between the CZK rows and must not split their block.
TEST_F(CalculationXmlTest, EachCurrencyHasATotalOfItsOwnInTheOrderOfFirstAppearance)
{
    counts.AddCount("Bílá", "Keramika", "Keramika a.s.", "KER", "K-1", 300.0f, 300.0f, 10, 0, 10, 10.0f, "CZK");
    counts.AddCount("Modrá", "Keramika", "Keramika a.s.", "KER", "K-2", 300.0f, 300.0f, 2, 0, 2, 5.0f, "EUR");
    counts.AddCount("Černá", "Keramika", "Keramika a.s.", "KER", "K-3", 300.0f, 300.0f, 5, 0, 5, 2.5f, "CZK");
    order.showTilePictures = false;
    order.showPrices = true;
    order.vatRate = 20.0f;
    EXPECT_EQ(PriceBlocks(Write()), "112.50 CZK|20.0%|22.50 CZK|135.00 CZK\n"
                                    "10.00 EUR|20.0%|2.00 EUR|12.00 EUR");
}

// A tile without a price in the catalogue has no currency either, or one no
// priced tile uses: it opened a block of 0.00 of its own.
TEST_F(CalculationXmlTest, TilesWithoutAPriceOpenNoTotalOfTheirOwn)
{
    // The one priced row: 10 x 7.50 = 75.00, and 21% of it is 15.75.
    counts.AddCount("Bílá", "Keramika", "Keramika a.s.", "KER", "K-1", 300.0f, 300.0f, 10, 0, 10, 7.5f, "CZK");
    counts.AddCount("Dekor", "Keramika", "Keramika a.s.", "KER", "K-2", 300.0f, 300.0f, 4, 0, 4, 0.0f, "");
    counts.AddCount("Lišta", "Keramika", "Keramika a.s.", "KER", "K-3", 300.0f, 300.0f, 2, 0, 2, 0.0f, "EUR");
    // Unlike the two rows above, this one shares its currency with a priced row, and adds nothing
    // to that block.
    counts.AddCount("Sokl", "Keramika", "Keramika a.s.", "KER", "K-4", 300.0f, 300.0f, 3, 0, 3, 0.0f, "CZK");
    order.showTilePictures = false;
    order.showPrices = true;
    order.vatRate = 21.0f;
    const XmlElement root = Write();
    EXPECT_EQ(PriceBlocks(root), "75.00 CZK|21.0%|15.75 CZK|90.75 CZK");
    // Their rows stay in the offer, at no price.
    const QList<XmlElement> tiles = root.firstChild("tiles").children("tile");
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_EQ(Text(tiles[1], "price"), "0.00 ");
}

// With no priced row there is still one block, without a currency, and the EUR of the second row
// is not taken up. The test sets no rate, so 20.0% is what the order starts with.
TEST_F(CalculationXmlTest, OnlyTilesWithoutAPriceGiveOneTotalOfNothing)
{
    counts.AddCount("Dekor", "Keramika", "Keramika a.s.", "KER", "K-2", 300.0f, 300.0f, 4, 0, 4, 0.0f, "");
    counts.AddCount("Lišta", "Keramika", "Keramika a.s.", "KER", "K-3", 300.0f, 300.0f, 2, 0, 2, 0.0f, "EUR");
    order.showTilePictures = false;
    order.showPrices = true;
    EXPECT_EQ(PriceBlocks(Write()), "0.00 |20.0%|0.00 |0.00 ");
}

// Rows of a large project: summed in single precision the total lost the
// cents of its rows, and the VAT those of the total. Each row is 99999 x
// 33.33 to the cent (its product in single precision printed 3332966.75).
TEST_F(CalculationXmlTest, TheTotalIsTheSumOfThePrintedRowsToTheCentAndTheVatAddsUp)
{
    // 33.33f is stored as about 33.3300018, so even a product in double precision would give
    // 3332966.85. The expected cents need the price taken as the decimal 33.33.
    for (const char* title : {"Bílá", "Modrá", "Černá"})
        counts.AddCount(title, "Keramika", "Keramika a.s.", "KER", "K-1", 300.0f, 300.0f, 99999, 0, 99999, 33.33f,
                        "Kč");
    order.showTilePictures = false;
    order.showPrices = true;
    order.vatRate = 20.0f;
    const XmlElement root = Write();
    for (const XmlElement& tile : root.firstChild("tiles").children("tile"))
        EXPECT_EQ(Text(tile, "price").toStdString(), "3332966.67 Kč");
    // 3 x 3332966.67 = 9998900.01, and 20% of it, 1999780.002, rounds to 1999780.00. At this size
    // single precision moves in steps of 1, so it cannot hold the cents.
    EXPECT_EQ(PriceBlocks(root), "9998900.01 Kč|20.0%|1999780.00 Kč|11998680.01 Kč");
}

TEST_F(CalculationXmlTest, OnlySelectedPreviewsOfSwitchedOnListsAppearWithTheInformation)
{
    for (const char* name : {"nahled1.jpg", "nahled2.jpg"}) {
        CImageRecord picture;
        picture.caption = QString::fromUtf8(name).section('.', 0, 0);
        picture.fileName = QString::fromUtf8(name);
        picture.width = 800;
        picture.height = 600;
        // Both lists get the same pictures, so an entry taken from the switched-off list would
        // show up as an extra "preview" element.
        order.previews.push_back(picture);
        order.previews2.push_back(picture);
    }
    order.previewsOn = true;
    // Indexes count from 0: 1 picks "nahled2.jpg", and 5 lies beyond the two entries and must be
    // passed over.
    order.selection = {1, 5};
    order.previews2On = false;
    order.selection2 = {0};
    order.showInformation = true;
    order.informationTitle = QStringLiteral("Poznámky");
    order.informationLines = {"první", "druhá"};
    order.showTilePictures = false;
    const XmlElement root = Write();
    const QList<XmlElement> previews = root.children("preview");
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(Text(previews[0], "image"), "nahled2.jpg");
    EXPECT_EQ(Text(previews[0], "width"), "800");
    // The preview is listed by name only; this test never creates the file.
    EXPECT_EQ(order.writtenFiles, QStringList({"nahled2.jpg"}));
    EXPECT_EQ(Text(root, "info/title"), "Poznámky");
    EXPECT_EQ(root.firstChild("info").children("line").size(), 2);
}

} // namespace
