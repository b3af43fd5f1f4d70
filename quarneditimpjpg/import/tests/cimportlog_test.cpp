/*
 * Checks the text of the import log: the header built from the options, the numbered messages, the
 * closing status, and the -1 answers when no file is open. The tests drive the fixture's log
 * object directly and run no import. Lines are compared by position, so a line added to the header
 * moves the expected indexes.
 */
#include "ImportFixture.h"

#include <QDateTime>

using ImportLogFile = ImportFixture;

TEST_F(ImportLogFile, AQuietRunWritesTheHeaderOneSummaryAndTheStatus)
{
    options.dimensionsFromName = false;
    // A fixed time makes the date line predictable.
    ASSERT_EQ(log.Open(logPath, options, true, QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1))), 0);
    // The message holds bare "\n" characters. LogLines splits only at "\r\n", so the message stays
    // one entry.
    EXPECT_EQ(log.WriteLine(CImportLog::kPlain, QStringLiteral("Hotovo\n\n0 dlaždic")), 0);
    EXPECT_EQ(log.Close(QStringLiteral("Dokončeno")), 0);

    // The mark is read as raw bytes because LogLines skips it unseen.
    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(2) == QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(LogLines(), (QStringList{
                              QStringLiteral("QuarnEditImpJpg 1.3 log (unicode)"),
                              QStringLiteral("07.03.2026 09:05:01"),
                              QStringLiteral("---"),
                              QString(),
                              QStringLiteral("Zdrojová složka textur: ") + source,
                              QStringLiteral("Cílová databáze: ") + target,
                              QStringLiteral("Tvorba nové databáze: ANO"),
                              QStringLiteral("Počet jazyků: 1"),
                              QStringLiteral("Jazyky: CZ EN DE PL SK "),
                              QStringLiteral("---"),
                              QStringLiteral("Rozměry z názvu: NO"),
                              QStringLiteral("---"),
                              QStringLiteral("1: Hotovo\n\n0 dlaždic"),
                              QStringLiteral("---"),
                              QStringLiteral("Dokončeno"),
                              QString(),
                          }));
}

TEST_F(ImportLogFile, AnUpdateRunWithSizesFromNamesNumbersFromOneAgain)
{
    options.dimensionsFromName = true;
    options.resample = true;
    log.Open(logPath, options, false, QDateTime::currentDateTime());
    log.WriteLine(CImportLog::kNotResampled, QStringLiteral("B\\F\\S\\a"));
    log.Close(QStringLiteral("x"));
    ASSERT_EQ(log.Open(logPath, options, false, QDateTime::currentDateTime()), 0);
    log.WriteLine(CImportLog::kTileRemoved, QStringLiteral("B\\F\\S\\b"));
    log.Close(QStringLiteral("Přerušeno uživatelem"));

    // Sizes from names add two header lines, at 11 and 12. The first message therefore moves from
    // index 12 to 14 and the status from 14 to 16.
    const QStringList lines = LogLines();
    EXPECT_EQ(lines.value(6), QStringLiteral("Tvorba nové databáze: NO"));
    EXPECT_EQ(lines.value(11), QStringLiteral("Převzorkovat: ANO"));
    EXPECT_EQ(lines.value(12), QStringLiteral("Název dlaždice do databáze celý i s rozměry: NO"));
    EXPECT_EQ(lines.value(14), QStringLiteral("1: dlaždice 'B\\F\\S\\b' byla z databáze odstraněna"));
    EXPECT_EQ(lines.value(16), QStringLiteral("Přerušeno uživatelem"));
}

TEST_F(ImportLogFile, ALogThatIsNotOpenWritesNothing)
{
    EXPECT_EQ(log.WriteLine(0, QStringLiteral("x")), -1);
    EXPECT_EQ(log.Close(QStringLiteral("x")), -1);
    // The parent folders do not exist: Open fails and the log stays closed.
    EXPECT_EQ(log.Open(folder.filePath(QStringLiteral("no/such/folder/log")), options, true, QDateTime()), -1);
    EXPECT_FALSE(log.IsOpen());
}
