/*
 * Writes real logs into a temporary folder and compares their bytes or decoded text. The tests
 * follow the log's life cycle: Open() writes the header, WriteLine() adds numbered problems, and
 * Close() adds the result line, which depends on its argument and on the number of problems. One
 * ImportLog object can be opened again after Close().
 */
#include "ImportLog.h"

#include "strings/ResStrings.h"
#include "strings/StringTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

const platform::StringTable& EditorStrings();

namespace {

class ImportLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::InstallStringTable(&EditorStrings());
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override { platform::InstallStringTable(nullptr); }

    QByteArray Bytes() const
    {
        QFile file(folder.filePath(ImportLog::FileName()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Text() const
    {
        const QByteArray bytes = Bytes();
        // Skips the two-byte order mark and halves the remaining byte count to get UTF-16 units.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }

    QTemporaryDir folder;
    ImportLog log;
};

// The rule carries its own LF before the CR LF that ends each written line.
const QString kRule = QStringLiteral("-----------------------------\n\r\n");

TEST_F(ImportLogTest, AnXmlImportWithoutProblemsHasItsHeaderAndTheSuccessLine)
{
    ASSERT_EQ(log.Open(folder.path(), {ImportLog::Kind::Xml, QStringLiteral("/data/katalog ž.xml"), {},
                                       QStringLiteral("/data/tiles.mdb"), {}, false}),
              0);
    EXPECT_EQ(log.Close(true), 0);
    const QByteArray bytes = Bytes();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // The title's own line feed, then CR LF.
    EXPECT_EQ(bytes.mid(2 + 2 * 34, 6), QByteArray("\x0A\x00\x0D\x00\x0A\x00", 6));
    // An XML import has no texture lines in its header, and with no problems the two rules follow
    // each other directly.
    EXPECT_EQ(Text(), QStringLiteral("QuarnEdit 3.1 import log (Unicode)\n\r\n") + kRule
                          + QStringLiteral("Typ importu: XML\n\r\nZdroj: /data/katalog ž.xml\r\n"
                                           "Cíl: /data/tiles.mdb\r\n")
                          + kRule + kRule + QStringLiteral("Import úspěšně skončil!\n\r\n"));
}

TEST_F(ImportLogTest, NumberedLinesStartAgainInEveryLogAndAreCountedAtTheEnd)
{
    const ImportLog::Header older{ImportLog::Kind::OlderCatalogue, QStringLiteral("old.mdb"), QStringLiteral("src"),
                                  QStringLiteral("new.mdb"), QStringLiteral("dst"), true};
    ASSERT_EQ(log.Open(folder.path(), older), 0);
    log.WriteLine(QStringLiteral("first"));
    log.Close(false);
    // Opening again replaces the old file and restarts the numbering, so "first" is gone and "a"
    // gets number 1.
    ASSERT_EQ(log.Open(folder.path(), older), 0);
    log.WriteLine(QStringLiteral("a"));
    log.WriteLine(QStringLiteral("b"));
    log.Close(true);
    const QString text = Text();
    EXPECT_FALSE(text.contains(QStringLiteral("first")));
    EXPECT_TRUE(text.contains(QStringLiteral("Typ importu: FLIESEN\n\r\n")));
    // The header's last value is true here and gives NE: no texture tree is created.
    EXPECT_TRUE(text.contains(QStringLiteral("Tvorba stromu textur: NE\n\r\n")));
    EXPECT_TRUE(text.endsWith(kRule + QStringLiteral("1: a\r\n2: b\r\n") + kRule
                              + QStringLiteral("Import skončil, zjištěno 2 chyb.\n\r\n")))
        << text.toStdString();
}

TEST_F(ImportLogTest, AFailedImportSaysSoAndAFolderThatCannotBeWrittenGivesNoLog)
{
    log.Open(folder.path(), {});
    log.Close(false);
    EXPECT_TRUE(Text().endsWith(kRule + QStringLiteral("Import se nezdařil!\n\r\n")));

    // A data folder that is a file cannot hold the log.
    const QString locked = folder.filePath(QStringLiteral("locked"));
    // The temporary QFile closes at once, but the empty file stays and blocks the path as a
    // folder.
    QFile(locked).open(QIODevice::WriteOnly);
    EXPECT_EQ(log.Open(locked, {}), -1);
    // After a failed Open() the later calls must report -1 as well, without creating a file.
    EXPECT_EQ(log.WriteLine(QStringLiteral("x")), -1);
    EXPECT_EQ(log.Close(true), -1);
    EXPECT_FALSE(QFile::exists(locked + QLatin1Char('/') + ImportLog::FileName()));
}

} // namespace
