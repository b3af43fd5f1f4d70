/*
 * Checks how a file is recognised as an older SQLite catalogue and how its rows are read. The
 * parameterised test makes one file per case, opens it and compares the result, then closes it and
 * proves by hash that the file was left as it was. The other tests fill a catalogue through
 * OlderCatalogueBuilder and read it back, once with awkward values and once after a writer was
 * killed in the middle of a write.
 */
#include "BuildPaths.h"
#include "CatalogTestFiles.h"
#include "DatabaseFile.h"
#include "KilledWriter.h"
#include "OlderCatalogueBuilder.h"
#include "SqliteOlderCatalogue.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray FileHash(const QString& path)
{
    QFile file(path);
    // EXPECT and not ASSERT, because ASSERT cannot leave a function that returns a value. If the
    // file does not open, the hash is that of no bytes and the test has already failed.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

struct OpenCase {
    // The cases share the file name Fliesen.mdb but expect different results, so the verdict has
    // to come from the content.
    const char* name;
    // Makes the file in the folder and returns its path.
    std::function<QString(const QTemporaryDir&)> make;
    SqliteOlderCatalogue::OpenResult expected;
};

// Lets GoogleTest print the case by name; otherwise it would dump the bytes of the struct.
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class OlderCatalogueOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OlderCatalogueOpen, TellsWhatTheFileIs)
{
    QTemporaryDir folder;
    const QString path = GetParam().make(folder);
    // False only for the Missing case, where it later shows that Open did not create the file, as
    // SQLite does by default.
    const bool existed = QFile::exists(path);
    const QByteArray before = existed ? FileHash(path) : QByteArray();
    SqliteOlderCatalogue catalogue;
    EXPECT_EQ(catalogue.Open(path), GetParam().expected) << catalogue.LastError().toStdString();
    EXPECT_EQ(catalogue.IsOpen(), GetParam().expected == SqliteOlderCatalogue::OpenResult::Opened);
    if (GetParam().expected != SqliteOlderCatalogue::OpenResult::Opened) {
        EXPECT_FALSE(catalogue.LastError().isEmpty());
    }
    // Closed before the file is looked at again, so that a write made on closing would show as
    // well.
    catalogue.Close();
    // Read-only: nothing created, nothing changed.
    EXPECT_EQ(QFile::exists(path), existed);
    if (existed) {
        // The TileDatabase case opens the template itself and not a copy in the folder, so a write
        // would alter that file.
        EXPECT_EQ(FileHash(path), before);
    }
}

INSTANTIATE_TEST_SUITE_P(SqliteOlderCatalogue, OlderCatalogueOpen, ::testing::Values(
    OpenCase{"OlderCatalogue",
             [](const QTemporaryDir& d) {
                 // The builder is gone when the lambda returns; the catalogue is opened only after
                 // that.
                 OlderCatalogueBuilder builder(d.filePath("Fliesen.mdb"));
                 return builder.Path();
             },
             SqliteOlderCatalogue::OpenResult::Opened},
    OpenCase{"AccessFile",
             [](const QTemporaryDir& d) {
                 WriteFile(d.filePath("Fliesen.mdb"), AccessHeader());
                 return d.filePath("Fliesen.mdb");
             },
             SqliteOlderCatalogue::OpenResult::AccessFile},
    OpenCase{"TileDatabase", [](const QTemporaryDir&) { return QString::fromUtf8(QUARN_CATALOG_TEMPLATE); },
             SqliteOlderCatalogue::OpenResult::NotOlderCatalogue},
    OpenCase{"WithoutAJoinedColumn",
             [](const QTemporaryDir& d) {
                 OlderCatalogueBuilder builder(d.filePath("Fliesen.mdb"));
                 builder.Execute("ALTER TABLE tblFliesen DROP COLUMN HerstellerID");
                 return builder.Path();
             },
             SqliteOlderCatalogue::OpenResult::NotOlderCatalogue},
    OpenCase{"PlainText",
             [](const QTemporaryDir& d) {
                 WriteFile(d.filePath("Fliesen.mdb"), "ID;Typ\n1;Wand\n");
                 return d.filePath("Fliesen.mdb");
             },
             SqliteOlderCatalogue::OpenResult::NotOlderCatalogue},
    OpenCase{"Missing", [](const QTemporaryDir& d) { return d.filePath("none.mdb"); },
             SqliteOlderCatalogue::OpenResult::NotOlderCatalogue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteOlderCatalogue, ReadsRowsInIdOrderWithTheirNulls)
{
    QTemporaryDir folder;
    OlderCatalogueBuilder builder(folder.filePath("Fliesen.mdb"));
    // The rows go in as 9, 3, 7 and must come out as 3, 7, 9, so the indexes below follow the ID
    // and not the order of insertion.
    builder.Execute(QStringLiteral(
        "INSERT INTO tblHersteller (ID, Hersteller, \"Staat/Provinz\", Postfach, Postleitzahl) VALUES "
        "(9, 'Beta', NULL, NULL, 60200), (3, NULL, 'Morava', 1234, NULL), (7, 'Alfa', '', 0, 5000000000)"));
    builder.SetGeometrie(1, QByteArray()); // no such tile: nothing happens
    builder.Execute("INSERT INTO tblFliesen (ID, Geometrie) VALUES (5, x'0102')");

    SqliteOlderCatalogue catalogue;
    ASSERT_EQ(catalogue.Open(builder.Path()), SqliteOlderCatalogue::OpenResult::Opened);
    const std::optional<std::vector<OlderRow>> rows = catalogue.ReadTable(OlderTable::Hersteller);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].Long("ID"), 3);
    EXPECT_TRUE((*rows)[0].IsNull("Hersteller"));
    EXPECT_EQ((*rows)[0].Text("Staat/Provinz"), "Morava");
    EXPECT_EQ((*rows)[0].Long("Postfach"), 1234);
    EXPECT_EQ((*rows)[0].Long("Postleitzahl"), std::nullopt);
    EXPECT_EQ((*rows)[1].Text("Hersteller"), "Alfa");
    // An empty string is not NULL, just as the stored 0 below differs from the nullopt of a NULL
    // number.
    EXPECT_FALSE((*rows)[1].IsNull("Staat/Provinz"));
    EXPECT_EQ((*rows)[1].Long("Postfach"), 0);
    // A number outside 32 bits is no long integer.
    EXPECT_EQ((*rows)[1].Long("Postleitzahl"), std::nullopt);
    EXPECT_EQ((*rows)[2].Long("Postleitzahl"), 60200);
    // An unknown column reads as NULL, so a misspelt name is not reported as an error.
    EXPECT_TRUE((*rows)[2].IsNull("NoSuchColumn"));

    EXPECT_EQ(catalogue.Geometrie(5), QByteArray("\x01\x02"));
    EXPECT_EQ(catalogue.Geometrie(6), std::nullopt);
    // A table without rows gives an empty vector, not nullopt; the optional is checked before it
    // is dereferenced.
    ASSERT_TRUE(catalogue.ReadTable(OlderTable::TexturParameter));
    EXPECT_TRUE(catalogue.ReadTable(OlderTable::TexturParameter)->empty());
}

// A program killed while it wrote the older catalogue leaves a hot journal:
// the conversion's open rolls it back, as a catalogue's open does, and
// reads the file as it was before that write, instead of calling it
// damaged.
TEST(SqliteOlderCatalogue, RollsBackTheJournalOfAKilledWriter)
{
    QTemporaryDir folder;
    OlderCatalogueBuilder builder(folder.filePath("Fliesen.mdb"));
    builder.Execute(QStringLiteral("INSERT INTO tblHersteller (ID, Hersteller) VALUES (1, 'Alfa')"));
    KillWriterInTheMiddle(builder.Path(), QStringLiteral("tblHersteller"), QStringLiteral("Hersteller"));
    // Without a hot journal the open would have nothing to roll back and the test would pass
    // without proving anything.
    ASSERT_TRUE(HasHotJournal(builder.Path()));

    SqliteOlderCatalogue catalogue;
    ASSERT_EQ(catalogue.Open(builder.Path()), SqliteOlderCatalogue::OpenResult::Opened)
        << catalogue.LastError().toStdString();
    const std::optional<std::vector<OlderRow>> rows = catalogue.ReadTable(OlderTable::Hersteller);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].Text("Hersteller"), "Alfa");
    // Checked while the catalogue is still open: the journal must be dealt with by the open or the
    // read, not left for Close.
    EXPECT_FALSE(HasHotJournal(builder.Path()));
}

} // namespace
