/*
 * Exercises adding, reading, checking, overwriting and deleting tile rows against a sample
 * catalogue, together with the picture files those rows name. The fixture opens the database
 * before each test, and its helpers look at the tables by plain SQL, so a result is not judged
 * only by the functions that produced it. Form values go into a row with a geometry blob, and
 * deletion works from that stored geometry to find the picture below the texture root. Expected
 * counts such as 21, 19 and 17 rest on the sample holding 20 tiles.
 */
#include "CatalogDatabase.h"
#include "StateFixture.h"
#include "TileGeometryRecord.h"
#include "TileRecord.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>

#include <string>

namespace {

class TileRecordTest : public StateFixture {
protected:
    // A failed ASSERT here keeps the test body from running. The texture root is only a path at
    // this point; tests that need the folder create it.
    void SetUp() override
    {
        StateFixture::SetUp();
        ASSERT_EQ(database.Open(samplePath, QString()), CatalogDatabase::OpenResult::Opened);
        textureRoot = folder.filePath(QStringLiteral("textures"));
    }

    // Gives the first column of the first row. No row gives an invalid QVariant, which also counts
    // as null and converts to 0, so isNull() alone does not tell a NULL from a missing row.
    QVariant Scalar(const QString& sql)
    {
        QSqlQuery query(database.Connection());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        return query.next() ? query.value(0) : QVariant();
    }

    int32_t TileCount() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM tl_Tile")).toInt(); }

    // Every required value set, as the form holds a new tile.
    static TileFormValues NewTile(const QString& title)
    {
        TileFormValues values;
        values.titles[0] = title;
        // Any of these left at noValue would make the form incomplete, as the gloss case below
        // shows.
        values.serieId = values.typeId = values.materialId = values.structureId = values.glossId = 1;
        values.geometry.fileName = TextureNameOfTitle(title);
        values.geometry.folderPart = QStringLiteral("Keramo\\Bílá\\Lesk\\");
        values.geometry.width = values.geometry.height = 300.0f;
        return values;
    }

    // A picture file below the texture root, and the tile's geometry naming it.
    QString PutPicture(int32_t tileId, const QString& folderPart, const QString& fileName)
    {
        // Only this copy gets forward slashes, for the disk; the row keeps the backslashes. The
        // part must end in a separator, because the file name is appended directly: "Keramo\Bílá\"
        // and "shared.jpg" give "Keramo/Bílá/shared.jpg".
        QString folderPath = folderPart;
        folderPath.replace(u'\\', u'/');
        EXPECT_TRUE(QDir(textureRoot).mkpath(folderPath));
        const QString path = textureRoot + u'/' + folderPath + fileName;
        // The file stays empty, since the tests only ask whether it exists.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        TileFormValues values;
        // OverwriteTile takes a whole form, so the row is read first and only its two geometry
        // names are changed.
        EXPECT_EQ(ReadTile(database, tileId, values), TileRowResult::Done);
        values.geometry.folderPart = folderPart;
        values.geometry.fileName = fileName;
        EXPECT_EQ(OverwriteTile(database, tileId, values), TileRowResult::Done);
        return path;
    }

    CatalogDatabase database;
    QString textureRoot;
};

TEST_F(TileRecordTest, ANewTileIsAddedWithItsOutlineAndNullsForItsZeroNumbers)
{
    const std::optional<int32_t> id = AddTile(database, NewTile(QStringLiteral("Test 300")));
    ASSERT_TRUE(id) << database.LastError().toStdString();
    EXPECT_EQ(TileCount(), 21);
    const QString idText = QString::number(*id);
    // Values the form leaves at zero or empty are stored as NULL, yet the delivery time reads back
    // as 0 further down.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT DeliveryTime FROM tl_Tile WHERE ID = ") + idText).isNull());
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT Price1 FROM tl_Tile WHERE ID = ") + idText).isNull());
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT Title2 FROM tl_Tile WHERE ID = ") + idText).isNull());

    // Parses the stored blob itself, not what ReadTile makes of it. NewTile sets a width and
    // height but no points, so the four corners must come from AddTile.
    TileGeometry stored;
    ASSERT_EQ(ParseTileGeometry(Scalar(QStringLiteral("SELECT Geometry FROM tl_Tile WHERE ID = ") + idText)
                                    .toByteArray(),
                                stored),
              TileGeometryStatus::Ok);
    EXPECT_EQ(stored.pointCount, 4);
    EXPECT_EQ(stored.fileName, QStringLiteral("Test 300.jpg"));

    TileFormValues read;
    ASSERT_EQ(ReadTile(database, *id, read), TileRowResult::Done);
    EXPECT_EQ(read.deliveryTime, 0);
    EXPECT_EQ(read.titles[0], QStringLiteral("Test 300"));
    EXPECT_EQ(read.serieId, 1);
}

TEST_F(TileRecordTest, TheFormIsCheckedForRequiredValuesThenForCurrencies)
{
    struct Case {
        std::string name;
        // A plain function pointer, so the case lambdas cannot capture; each one alters a fresh
        // complete form.
        void (*change)(TileFormValues&);
        TileFormFault expected;
    };
    const Case cases[] = {
        {"complete", [](TileFormValues&) {}, TileFormFault::None},
        {"no designation in language 1", [](TileFormValues& v) { v.titles[0].clear(); }, TileFormFault::MissingRequired},
        {"no file name", [](TileFormValues& v) { v.geometry.fileName.clear(); }, TileFormFault::MissingRequired},
        {"no height", [](TileFormValues& v) { v.geometry.height = 0.0f; }, TileFormFault::MissingRequired},
        {"no gloss", [](TileFormValues& v) { v.glossId = noValue; }, TileFormFault::MissingRequired},
        {"a price in language 3 without its currency",
         [](TileFormValues& v) {
             // Index 0 is language 1. Its price has a currency, which must not make up for the
             // missing one at index 2.
             v.prices[0] = 10.0f;
             v.currencies[0] = QStringLiteral("CZK");
             v.prices[2] = 5.0f;
         },
         TileFormFault::MissingCurrency},
        {"a currency without a price", [](TileFormValues& v) { v.currencies[4] = QStringLiteral("EUR"); },
         TileFormFault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TileFormValues values = NewTile(QStringLiteral("T"));
        c.change(values);
        EXPECT_EQ(CheckTileForm(values), c.expected);
    }
}

TEST_F(TileRecordTest, ARowRemovedMeanwhileIsNeitherReadNorWrittenAgain)
{
    QSqlQuery(database.Connection()).exec(QStringLiteral("DELETE FROM tl_Tile WHERE ID = 5"));
    // A title found nowhere else shows both that the failed read leaves the caller's values alone
    // and that the failed overwrite does not insert a row.
    TileFormValues values = NewTile(QStringLiteral("Jiná"));
    EXPECT_EQ(ReadTile(database, 5, values), TileRowResult::Missing);
    EXPECT_EQ(values.titles[0], QStringLiteral("Jiná"));
    EXPECT_EQ(OverwriteTile(database, 5, values), TileRowResult::Missing);
    EXPECT_EQ(TileCount(), 19);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM tl_Tile WHERE Title1 = 'Jiná'")).toInt(), 0);

    // A tile already gone is no error: the call succeeds and counts neither a deleted row nor a
    // texture failure.
    const TileDeletionResult deletion = DeleteTiles(database, textureRoot, {5}, true, [] { return true; });
    EXPECT_TRUE(deletion.ok);
    EXPECT_EQ(deletion.deletedRows, 0);
    EXPECT_EQ(deletion.textureFailures, 0);
}

TEST_F(TileRecordTest, ADesignationBecomesASafeFileName)
{
    // Separators and the colon each become an underscore, and a pair of dots becomes a single one:
    // "../x" gives one for the dots and one for the slash, hence "__x.jpg".
    const std::pair<const char*, const char*> cases[] = {
        {"Bílá 200x200", "Bílá 200x200.jpg"}, {"30/30", "30_30.jpg"},   {"a\\b:c", "a_b_c.jpg"},
        {"../x", "__x.jpg"},                   {"a..b", "a_b.jpg"},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(TextureNameOfTitle(QString::fromUtf8(title)), QString::fromUtf8(name)) << title;
}

TEST_F(TileRecordTest, ATexturePathStaysUnderTheRoot)
{
    // An empty part means the root itself. "Sole\..\Sole\" is refused although it would end up
    // below the root again.
    const std::pair<const char*, bool> cases[] = {
        {"Sole\\Mare\\", true},  {"", true},           {"Sole\\..\\Sole\\", false},
        {"..\\", false},         {"C:\\Windows\\", false}, {"/etc/", false},
        {"\\\\server\\", false},
    };
    for (const auto& [folderPart, allowed] : cases) {
        TileGeometry geometry;
        geometry.folderPart = QString::fromUtf8(folderPart);
        geometry.fileName = QStringLiteral("a.jpg");
        EXPECT_EQ(TexturePathOf(textureRoot, geometry).has_value(), allowed) << folderPart;
    }
}

TEST_F(TileRecordTest, ASharedTextureGoesOnlyWithItsLastTile)
{
    const QString picture = PutPicture(1, QStringLiteral("Keramo\\Bílá\\"), QStringLiteral("shared.jpg"));
    // Writes the same file again, so that tiles 1 and 2 both name it.
    PutPicture(2, QStringLiteral("Keramo\\Bílá\\"), QStringLiteral("shared.jpg"));
    int questions = 0;
    const auto ask = [&] { ++questions; return true; };

    TileDeletionResult result = DeleteTiles(database, textureRoot, {1}, true, ask);
    EXPECT_EQ(result.deletedRows, 1);
    EXPECT_EQ(result.textureFailures, 0);
    // Tile 2 still names the picture, so keeping it is not counted as a failure.
    EXPECT_TRUE(QFile::exists(picture));

    result = DeleteTiles(database, textureRoot, {2}, true, ask);
    EXPECT_EQ(result.deletedRows, 1);
    EXPECT_FALSE(QFile::exists(picture));
    // The picture was there both times, so the callback was never needed.
    EXPECT_EQ(questions, 0);
}

TEST_F(TileRecordTest, MissingTexturesAskOnceAndTheAnswerHoldsForAll)
{
    // Both rounds share one database, so the refusal must come first: it leaves all 20 tiles, and
    // the second round then removes three.
    for (const bool deleteAnyway : {false, true}) {
        SCOPED_TRACE(deleteAnyway);
        int questions = 0;
        const TileDeletionResult result = DeleteTiles(database, textureRoot, {3, 4, 7}, true, [&] {
            ++questions;
            return deleteAnyway;
        });
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(questions, 1);
        // The missing pictures are counted whichever answer is given, even when no row is deleted.
        EXPECT_EQ(result.textureFailures, 3);
        EXPECT_EQ(result.deletedRows, deleteAnyway ? 3 : 0);
        EXPECT_EQ(TileCount(), deleteAnyway ? 17 : 20);
    }
}

TEST_F(TileRecordTest, AFolderPartLeadingOutOfTheRootDeletesNothing)
{
    const QString outside = folder.filePath(QStringLiteral("outside.jpg"));
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The folder "a" must exist for "a\..\..\" to resolve on disk to the parent of the root.
    // Without it the outside file could survive merely because the path led nowhere.
    ASSERT_TRUE(QDir().mkpath(textureRoot + QStringLiteral("/a")));
    TileFormValues values;
    ASSERT_EQ(ReadTile(database, 1, values), TileRowResult::Done);
    values.geometry.folderPart = QStringLiteral("a\\..\\..\\");
    values.geometry.fileName = QStringLiteral("outside.jpg");
    ASSERT_EQ(OverwriteTile(database, 1, values), TileRowResult::Done);

    const TileDeletionResult result = DeleteTiles(database, textureRoot, {1}, true, [] { return true; });
    // The refused path counts as a texture failure, while the row itself still goes, the callback
    // having answered true.
    EXPECT_EQ(result.textureFailures, 1);
    EXPECT_EQ(result.deletedRows, 1);
    EXPECT_TRUE(QFile::exists(outside));
}

} // namespace
