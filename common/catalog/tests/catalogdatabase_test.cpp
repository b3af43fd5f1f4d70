/*
 * Tests how tile databases are opened, written, given a password and copied, mostly on files in a
 * temporary folder of each test's own. Many tests use the fixture's open copy of the template;
 * those about damage, journals and locks work on a copy of the sample catalogue instead. Separate
 * python3 processes play the programs that are killed or hold a lock, so the journals and locks
 * are real ones. Many checks compare the Czech error text, so rewording a message means changing
 * it here too.
 */
#include "BuildPaths.h"
#include "CatalogFixture.h"
#include "CatalogTestFiles.h"
#include "CatalogValue.h"
#include "KilledWriter.h"
#include "NonRegularFiles.h"
#include "SqliteOlderCatalogue.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using OpenResult = CatalogDatabase::OpenResult;

namespace {

// Enough to test the gate; the strength itself is checked once.
constexpr int32_t fewIterations = 1000;

} // namespace

// The extra files lie beside the fixture's own database and go away with its folder; `database`
// stays open on `path` until a test closes it.
class CatalogDatabaseTest : public CatalogFixture
{
protected:
    QString Other(const QString& name) const { return folder.filePath(name); }
};

// SQLite can create a missing file when it opens one, which would turn a mistyped path into an
// empty catalogue. The test holds the open to leaving nothing behind and the object closed.
TEST_F(CatalogDatabaseTest, OpeningAMissingFileRefusesAndCreatesNothing)
{
    CatalogDatabase other;
    const QString missing = Other("missing.mdb");
    EXPECT_EQ(other.Open(missing, QString()), OpenResult::Missing);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(other.IsOpen());
    EXPECT_EQ(other.LastError(), QStringLiteral("Databáze „%1“ neexistuje.").arg(missing));
}

TEST_F(CatalogDatabaseTest, RealAccessFileIsRecognisedAndRefused)
{
    // Each engine name is 15 characters, so with its terminating zero it fills the 16 bytes that
    // AccessHeader copies. The second round overwrites the first file.
    for (const char* engine : {"Standard Jet DB", "Standard ACE DB"}) {
        const QString access = Other("old.mdb");
        WriteFile(access, AccessHeader(engine));
        CatalogDatabase other;
        EXPECT_EQ(other.Open(access, QString()), OpenResult::AccessFile) << engine;
        EXPECT_TRUE(other.LastError().contains("Microsoft Access"));
        EXPECT_EQ(InspectDatabaseFile(access), DatabaseFileKind::Access);
    }
}

TEST_F(CatalogDatabaseTest, EmptyOrForeignFileIsNotADatabase)
{
    // SQLite itself takes a file of no bytes for a new, empty database, so that case needs a
    // refusal of the catalogue's own. The other content is plain text.
    for (const QByteArray& content : {QByteArray(), QByteArray("Tile list\r\n", 11)}) {
        const QString file = Other("foreign.mdb");
        WriteFile(file, content);
        CatalogDatabase other;
        EXPECT_EQ(other.Open(file, QString()), OpenResult::NotADatabase);
        QFile check(file);
        EXPECT_EQ(check.size(), content.size()) << "the file is left as it was";
    }
}

TEST_F(CatalogDatabaseTest, PathWithUriCharactersOpens)
{
    // In an SQLite URI, ? starts the parameters, # starts a fragment and %20 stands for a space,
    // so a path passed on unescaped would name a different file.
    const QString odd = Other("a?b#c%20 d'.mdb");
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(path, odd, error)) << error.toStdString();
    CatalogDatabase other;
    EXPECT_EQ(other.Open(odd, QString()), OpenResult::Opened) << other.LastError().toStdString();
}

// Qt keeps connections by name for the whole process, and adding one under a name in use replaces
// the earlier one. Two catalogues open on one file therefore need two names, and closing one must
// leave the other registered.
TEST_F(CatalogDatabaseTest, EachConnectionHasItsOwnNameAndCloseRemovesIt)
{
    CatalogDatabase second;
    ASSERT_EQ(second.Open(path, QString()), OpenResult::Opened);
    const QString firstName = database.Connection().connectionName();
    const QString secondName = second.Connection().connectionName();
    EXPECT_NE(firstName, secondName);
    second.Close();
    EXPECT_FALSE(QSqlDatabase::connectionNames().contains(secondName));
    EXPECT_TRUE(QSqlDatabase::connectionNames().contains(firstName));
    database.Close();
    EXPECT_FALSE(QSqlDatabase::connectionNames().contains(firstName));
}

TEST_F(CatalogDatabaseTest, EmptyOptionalTextAndZeroPriceAreStoredAsNull)
{
    // The record mixes an empty string, a null string, a zero price and a zero delivery time, and
    // leaves Currency1, Price2 and Currency2 out. All of them must read as NULL, which TextValue
    // and SingleValue turn back into empty text and 0.
    const int32_t id = Insert("tl_Tile", {{"Title1", "Bílá"}, {"Description1", ""}, {"Price1", 0.0f},
                                          {"Price3", 333.3f}, {"Currency3", "EUR"}, {"DeliveryTime", 0},
                                          {"SupplyNumber", QString()}});
    const QString row = " FROM tl_Tile WHERE ID = " + QString::number(id);
    for (const char* column : {"Description1", "Price1", "Currency1", "Price2", "Currency2", "DeliveryTime", "SupplyNumber"})
        EXPECT_TRUE(Scalar(QStringLiteral("SELECT %1").arg(column) + row).isNull()) << column;
    EXPECT_EQ(TextValue(Scalar("SELECT Description1" + row)), QString());
    EXPECT_EQ(SingleValue(Scalar("SELECT Price1" + row)), 0.0f);
}

TEST_F(CatalogDatabaseTest, SingleReadsBackAsTheFloatNotTheDouble)
{
    // The price is given as a double, but the column keeps single precision: 333.3 is stored as
    // about 333.299988. Comparing doubles shows that the narrowing happened before the value was
    // stored.
    const int32_t id = Insert("tl_Tile", {{"Title1", "T"}, {"Price1", 333.3}});
    const QVariant stored = Scalar("SELECT Price1 FROM tl_Tile WHERE ID = " + QString::number(id));
    EXPECT_EQ(stored.toDouble(), static_cast<double>(333.3f));
    EXPECT_NE(stored.toDouble(), 333.3);
    EXPECT_EQ(SingleValue(stored), 333.3f);
}

// An id past 32 bits cut to its low bits would be another record's id.
TEST(LongValue, ReadsAValuePastThirtyTwoBitsAsNoneNeverCut)
{
    // 4294967297 is 2^32 + 1 and would be cut to 1; -2147483649 would be cut to 2147483647. Both
    // give 0, while the two ends of the 32-bit range come through unchanged.
    EXPECT_EQ(LongValue(QVariant(qlonglong(4294967297))), 0);
    EXPECT_EQ(LongValue(QVariant(qlonglong(-2147483649))), 0);
    EXPECT_EQ(LongValue(QVariant(qlonglong(2147483647))), 2147483647);
    // Spelt as a subtraction because 2147483648 does not fit an int, so its negation would not be
    // an int constant.
    EXPECT_EQ(LongValue(QVariant(qlonglong(-2147483648))), -2147483647 - 1);
}

TEST_F(CatalogDatabaseTest, UpdateClearsAValueThatWasRemoved)
{
    const int32_t id = Insert("tl_Brand", {{"FullName", "Keramo a.s."}, {"ShortName", "Keramo"}, {"Fax", "+420 1"}});
    // The empty text has to reach the row as NULL; an update that skipped empty values would keep
    // the old number.
    ASSERT_TRUE(database.UpdateRows("tl_Brand", {{"Fax", ""}}, "ID", id));
    EXPECT_TRUE(Scalar("SELECT Fax FROM tl_Brand").isNull());
}

TEST_F(CatalogDatabaseTest, TextIsStoredVerbatimWhateverItHolds)
{
    // The text holds both kinds of quote, the end of a statement and the start of a comment, so it
    // survives only when it is passed as a value and not pasted into the SQL.
    const QString hostile = "O'Brien\"; DROP TABLE tl_Brand; --";
    Insert("tl_Brand", {{"FullName", hostile}, {"ShortName", "x"}});
    EXPECT_EQ(Scalar("SELECT FullName FROM tl_Brand").toString(), hostile);
}

TEST_F(CatalogDatabaseTest, WritesOutsideTheSchemaAreRefusedBeforeAnySql)
{
    EXPECT_FALSE(database.InsertRow("tl_Tile", {{"ID", 5}}));
    EXPECT_TRUE(database.LastError().contains("čísluje databáze sama"));
    // SQL cannot bind table and column names as parameters, so a name has to be checked before it
    // goes into a statement. This holds for the key column of an update as well.
    EXPECT_FALSE(database.InsertRow("tl_Tile", {{"Title1) VALUES (1); --", "x"}}));
    EXPECT_FALSE(database.InsertRow("sqlite_master", {{"name", "x"}}));
    EXPECT_FALSE(database.UpdateRows("tl_Tile", {{"Title1", "x"}}, "1 OR 1", 1));
    // 256 is one more than an unsigned byte holds, and 40000 is above 32767, the largest signed
    // 16-bit value. The counts at the end show that none of the refused writes left a row.
    EXPECT_FALSE(database.InsertRow("tl_Type", {{"Type1", "x"}, {"GapWidth", 256}}));
    EXPECT_FALSE(database.InsertRow("tl_Tile", {{"DeliveryTime", 40000}}));
    EXPECT_EQ(Scalar("SELECT count(*) FROM tl_Tile").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM tl_Type").toInt(), 0);
}

TEST_F(CatalogDatabaseTest, DatabaseWithPasswordOpensWithItAndIsRefusedWithout)
{
    // The password is set through the open connection and asked for at the next open, hence the
    // close.
    ASSERT_TRUE(database.SetPassword("tajné heslo", fewIterations));
    database.Close();
    CatalogDatabase other;
    EXPECT_EQ(other.Open(path, QString()), OpenResult::WrongPassword);
    EXPECT_FALSE(other.IsOpen());
    // Differs from the password only in the missing accent, so a comparison that dropped or folded
    // accented letters would let it in. The same object is used again after each refusal, which
    // must leave it ready for another open.
    EXPECT_EQ(other.Open(path, "tajne heslo"), OpenResult::WrongPassword);
    EXPECT_EQ(other.LastError(), QStringLiteral("Heslo k databázi „%1“ není platné.").arg(path));
    EXPECT_EQ(other.Open(path, "tajné heslo"), OpenResult::Opened);
}

TEST_F(CatalogDatabaseTest, PasswordHashTakesTheFullStrengthByDefault)
{
    // No count is passed, so the default applies. The other tests that set a password pass a small
    // count to stay quick, so they would not notice a weaker default.
    ASSERT_TRUE(database.SetPassword("heslo"));
    EXPECT_EQ(Scalar("SELECT Iterations FROM db_Password").toInt(), 600000);
    EXPECT_EQ(Scalar("SELECT Digest FROM db_Password").toString(), "SHA256");
    EXPECT_EQ(Scalar("SELECT length(Salt) FROM db_Password").toInt(), 16);
}

TEST_F(CatalogDatabaseTest, PasswordIsNotInTheFile)
{
    const QString password = "Heslo-ABC-123";
    ASSERT_TRUE(database.SetPassword(password, fewIterations));
    database.Close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains(password.toUtf8()));
    // SQLite can store text as UTF-8 or UTF-16, so both forms are searched for; the 13 characters
    // take 26 bytes in the second.
    EXPECT_FALSE(content.contains(QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)));
}

TEST_F(CatalogDatabaseTest, ChangingThePasswordTakesTheOldOneAndKeepsOnlyTheNew)
{
    ASSERT_TRUE(database.SetPassword("staré", fewIterations));
    database.Close();
    CatalogDatabase other;
    ASSERT_EQ(other.Open(path, "staré"), OpenResult::Opened);
    ASSERT_TRUE(other.SetPassword("nové", fewIterations));
    other.Close();
    EXPECT_EQ(other.Open(path, "staré"), OpenResult::WrongPassword);
    EXPECT_EQ(other.Open(path, "nové"), OpenResult::Opened);
    // A row left over from the change would keep the old password's hash in the file.
    QSqlQuery rows(other.Connection());
    ASSERT_TRUE(rows.exec("SELECT count(*) FROM db_Password") && rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 1) << "one password row only";
}

TEST_F(CatalogDatabaseTest, RemovedPasswordOpensWithAny)
{
    ASSERT_TRUE(database.SetPassword("old", fewIterations));
    // A null password takes the protection away instead of setting an empty password: afterwards
    // even a word that was never set opens the file, which a stored hash would refuse.
    ASSERT_TRUE(database.SetPassword(QString()));
    database.Close();
    CatalogDatabase other;
    EXPECT_EQ(other.Open(path, QString()), OpenResult::Opened);
    other.Close();
    EXPECT_EQ(other.Open(path, "anything"), OpenResult::Opened);
}

TEST_F(CatalogDatabaseTest, DoctoredIterationCountIsRefusedNotHashed)
{
    ASSERT_TRUE(database.SetPassword("x", fewIterations));
    // The count is read from the file, so the file decides how long an open would hash. Two
    // billion is over 3,000 times the default of 600,000. The password given below is the right
    // one, so only the count can cause the refusal.
    Execute("UPDATE db_Password SET Iterations = 2000000000");
    database.Close();
    CatalogDatabase other;
    EXPECT_EQ(other.Open(path, "x"), OpenResult::WrongPassword);
}

TEST_F(CatalogDatabaseTest, IterationCountJustAboveTheCapIsRefused)
{
    ASSERT_TRUE(database.SetPassword("x", fewIterations));
    // One step over the limit, again with the right password. A count far above it would also be
    // refused under a much looser limit; this one would not.
    Execute(QStringLiteral("UPDATE db_Password SET Iterations = %1").arg(DatabasePassword::maxIterations + 1));
    database.Close();
    CatalogDatabase other;
    EXPECT_EQ(other.Open(path, "x"), OpenResult::WrongPassword);
}

TEST_F(CatalogDatabaseTest, StatementOnAMissingColumnReportsSqlitesReason)
{
    Execute("ALTER TABLE tl_Gloss DROP COLUMN Gloss3");
    QSqlQuery query(database.Connection());
    // SQLite resolves column names while compiling a statement, so the missing column shows at the
    // preparation, before any row is read.
    EXPECT_FALSE(database.Prepare(query, "SELECT Gloss3 FROM tl_Gloss"));
    EXPECT_TRUE(database.LastError().contains(QStringLiteral("nemá sloupec Gloss3"))) << database.LastError().toStdString();
    EXPECT_FALSE(database.UpdateRows("tl_Gloss", {{"Gloss3", "x"}}, "ID", 1));
    EXPECT_TRUE(database.LastError().contains("Gloss3")) << database.LastError().toStdString();
}

TEST_F(CatalogDatabaseTest, ColumnCheckNamesTheFirstMissingTableOrColumn)
{
    // The lower-case gloss5 is deliberate: SQLite's column names do not depend on case, and the
    // check must not either.
    EXPECT_TRUE(database.HasColumns("tl_Gloss", {"ID", "Gloss1", "gloss5"}));
    Execute("ALTER TABLE tl_Gloss DROP COLUMN Gloss3");
    EXPECT_FALSE(database.HasColumns("tl_Gloss", {"ID", "Gloss3"}));
    EXPECT_TRUE(database.LastError().endsWith(QStringLiteral("nemá sloupec Gloss3.")));
    // With the whole table gone, the message has to name the table and not its first missing
    // column.
    Execute("DROP TABLE tl_Serie");
    EXPECT_FALSE(database.HasColumns("tl_Serie", {"ID"}));
    EXPECT_EQ(database.LastError(), QStringLiteral("Databáze „%1“ nemá tabulku tl_Serie.").arg(path));
}

TEST_F(CatalogDatabaseTest, ReadOnlyOpenNeverWritesTheFile)
{
    // With the writing connection closed first, a difference in the bytes could come only from the
    // reader.
    database.Close();
    CatalogDatabase reader;
    ASSERT_EQ(reader.Open(path, QString(), CatalogDatabase::Sharing::ReadOnly), OpenResult::Opened);
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Table and column are both valid ones, so the refusal comes from the way the file was opened.
    // Comparing the whole file afterwards also covers SQLite's header, where a change counter is
    // kept.
    EXPECT_FALSE(reader.InsertRow("tl_Gloss", {{"Gloss1", "G"}}).has_value());
    EXPECT_TRUE(reader.LastError().contains(QStringLiteral("lze jen číst"))) << reader.LastError().toStdString();
    reader.Close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

struct CutCase {
    const char* name;
    qint64 keptBytes; // of the sample's file; negative: all but these
};

// The parameter comes from WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class CutShortDatabase : public CatalogDatabaseTest, public ::testing::WithParamInterface<CutCase> {};

// A file cut short (a copy broken off, a full disk) is told as damaged, by
// its name, before anything asks for its password.
TEST_P(CutShortDatabase, IsRefusedInCzechNamingTheFileInEverySharing)
{
    const QString cut = Other("cut.mdb");
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_CATALOG), cut, error)) << error.toStdString();
    const qint64 size = QFileInfo(cut).size();
    // A negative value counts from the end: -1 keeps size - 1 bytes, while 60 keeps exactly 60.
    ASSERT_TRUE(QFile::resize(cut, GetParam().keptBytes >= 0 ? GetParam().keptBytes : size + GetParam().keptBytes));

    EXPECT_EQ(InspectDatabaseFile(cut), DatabaseFileKind::Damaged);
    for (const auto sharing :
         {CatalogDatabase::Sharing::Shared, CatalogDatabase::Sharing::Exclusive, CatalogDatabase::Sharing::ReadOnly}) {
        CatalogDatabase other;
        EXPECT_EQ(other.Open(cut, QString(), sharing), OpenResult::NotADatabase);
        EXPECT_TRUE(other.LastError().startsWith(QStringLiteral("Databáze „%1“ je poškozená").arg(cut)))
            << other.LastError().toStdString();
    }
}

// 60 bytes end inside SQLite's 100-byte header. 4096 bytes keep the header whole, so only the
// file's length against its contents gives the cut away, and one missing byte is the smallest cut
// there is.
INSTANTIATE_TEST_SUITE_P(Cuts, CutShortDatabase,
                         ::testing::Values(CutCase{"InTheHeader", 60}, CutCase{"AfterTheFirstPage", 4096},
                                           CutCase{"OneByteShort", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A program killed in the middle of a write (the editor, by the user)
// leaves a hot journal: the next read-only open rolls it back and reads the
// catalogue as it was before the write.
TEST_F(CatalogDatabaseTest, AReadOnlyOpenRollsBackTheJournalOfAKilledWriter)
{
    database.Close();
    const QString sample = Other("sample.mdb");
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_CATALOG), sample, error)) << error.toStdString();
    const QString titles = QStringLiteral("SELECT group_concat(Title1, '|') FROM tl_Tile");
    QString before;
    {
        // This reader and its query end with the block, before the writer starts. An unfinished
        // query would hold a shared lock, and the writer could not put its changes into the file
        // before its commit.
        CatalogDatabase reader;
        ASSERT_EQ(reader.Open(sample, QString(), CatalogDatabase::Sharing::ReadOnly), OpenResult::Opened);
        QSqlQuery query(reader.Connection());
        ASSERT_TRUE(query.exec(titles) && query.next());
        before = query.value(0).toString();
    }
    // The writer's cache is kept small so its changes reach the file before
    // the commit; it kills itself in the middle of the transaction.
    KillWriterInTheMiddle(sample, QStringLiteral("tl_Tile"), QStringLiteral("Title1"));
    // Without a hot journal the comparison below would prove nothing, since the titles would match
    // simply because no change had reached the file.
    ASSERT_TRUE(HasHotJournal(sample));

    CatalogDatabase reader;
    ASSERT_EQ(reader.Open(sample, QString(), CatalogDatabase::Sharing::ReadOnly), OpenResult::Opened)
        << reader.LastError().toStdString();
    QSqlQuery query(reader.Connection());
    ASSERT_TRUE(query.exec(titles) && query.next());
    EXPECT_EQ(query.value(0).toString(), before);
    // The rollback has to restore pages of the file although the catalogue is opened only for
    // reading. The journal no longer being hot shows that this was completed and is not left to
    // the next open.
    EXPECT_FALSE(HasHotJournal(sample));
}

namespace {

// What the catalogue reports through Qt's log while a test runs.
QStringList loggedMessages;

// Qt takes a plain function as its handler, so the messages go to a list outside the test. The
// test that installs it clears the list first; until the old handler is back, messages are kept
// and not printed.
void KeepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    loggedMessages << message;
}

// A python3 program on the sample's copy at `path`; its script gets the path
// as sys.argv[1].
void StartPython(QProcess& process, const QString& path, const QString& script)
{
    // Returns without waiting; the caller waits for the process to end or for its first output.
    process.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
}

} // namespace

// One state of the database beside the leftover journal, the sharing it is opened with and the
// result that open must give.
struct LeftoverJournalCase {
    const char* name;
    bool cut; // the database is cut short after its writer was killed
    CatalogDatabase::Sharing sharing;
    OpenResult expected;
};

class LeftoverJournal : public CatalogDatabaseTest, public ::testing::WithParamInterface<LeftoverJournalCase> {};

// A writer in exclusive locking mode keeps its journal after each save and
// zeroes its header; killed later, it leaves that journal behind. Nothing is
// to be rolled back: the catalogue opens as saved, or is told as damaged
// when the file itself was cut short.
TEST_P(LeftoverJournal, IsNotHotAndRollsNothingBack)
{
    const LeftoverJournalCase& c = GetParam();
    database.Close();
    const QString sample = Other("sample.mdb");
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_CATALOG), sample, error)) << error.toStdString();
    QProcess writer;
    // With isolation_level=None the UPDATE commits by itself, so the save is complete before the
    // kill. Exclusive locking mode is what makes the journal outlive the commit.
    StartPython(writer, sample,
                QStringLiteral("import os, signal, sqlite3, sys\n"
                               "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                               "c.execute('PRAGMA locking_mode = EXCLUSIVE')\n"
                               "c.execute(\"UPDATE tl_Tile SET Title1 = 'uloženo'\")\n"
                               "os.kill(os.getpid(), signal.SIGKILL)\n"));
    ASSERT_TRUE(writer.waitForFinished(60000));
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().toStdString();
    // A journal with bytes in it must really be there, or the next check would pass just because
    // no journal exists.
    ASSERT_GT(QFileInfo(sample + QStringLiteral("-journal")).size(), 0) << "the journal is left behind";
    if (c.cut) {
        ASSERT_TRUE(QFile::resize(sample, 4096));
    }

    EXPECT_FALSE(HasHotJournal(sample));
    loggedMessages.clear();
    // The handler is replaced for the open alone and restored before the checks, because a failed
    // ASSERT leaves the test at once and would leave the handler installed.
    const QtMessageHandler previous = qInstallMessageHandler(KeepMessage);
    CatalogDatabase reader;
    const OpenResult result = reader.Open(sample, QString(), c.sharing);
    qInstallMessageHandler(previous);
    EXPECT_EQ(result, c.expected) << reader.LastError().toStdString();
    // The writer's save was finished, so the log must not speak of an unfinished write.
    EXPECT_TRUE(loggedMessages.filter(QStringLiteral("Nedokončený zápis")).isEmpty())
        << loggedMessages.join(u'\n').toStdString();
    if (c.cut) {
        EXPECT_TRUE(reader.LastError().startsWith(QStringLiteral("Databáze „%1“ je poškozená").arg(sample)))
            << reader.LastError().toStdString();
    } else {
        QSqlQuery query(reader.Connection());
        // DISTINCT reduces equal titles to one, so the result is the single word only if every
        // titled tile holds the saved value.
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT group_concat(DISTINCT Title1) FROM tl_Tile")) && query.next());
        EXPECT_EQ(query.value(0).toString(), QStringLiteral("uloženo"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftoverJournal,
    ::testing::Values(
        LeftoverJournalCase{"BesideAGoodFileReadOnly", false, CatalogDatabase::Sharing::ReadOnly, OpenResult::Opened},
        LeftoverJournalCase{"BesideATruncatedFileReadOnly", true, CatalogDatabase::Sharing::ReadOnly,
                            OpenResult::NotADatabase},
        LeftoverJournalCase{"BesideATruncatedFileShared", true, CatalogDatabase::Sharing::Shared,
                            OpenResult::NotADatabase}),
    [](const auto& info) { return std::string(info.param.name); });

// One way of holding the lock together with the sharing that the refused open uses.
struct LockedElsewhereCase {
    const char* name;
    // A python3 process that holds the lock from the line "ready" until its
    // input ends; none: another connection of this process opened exclusively.
    const char* holderScript;
    CatalogDatabase::Sharing sharing;
};

class LockedElsewhere : public CatalogDatabaseTest, public ::testing::WithParamInterface<LockedElsewhereCase> {};

// A catalogue that another program is writing is in use, not damaged: the
// open says so, and it succeeds once the other program lets go.
TEST_P(LockedElsewhere, IsInUseAndOpensOnceLetGo)
{
    const LockedElsewhereCase& c = GetParam();
    database.Close();
    const QString sample = Other("sample.mdb");
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_CATALOG), sample, error)) << error.toStdString();
    // Both kinds of holder are declared here so that the lock outlives the branch that takes it;
    // each case uses just one of them.
    CatalogDatabase holder;
    QProcess process;
    if (c.holderScript) {
        StartPython(process, sample, QString::fromUtf8(c.holderScript));
        // The script prints its line after its changes are made, so waiting for it keeps the open
        // below from running before the lock is held.
        ASSERT_TRUE(process.waitForReadyRead(60000)) << process.readAllStandardError().toStdString();
        ASSERT_EQ(process.readLine().trimmed(), "ready");
    } else {
        // SQLite's locks also work between connections of one process, so this one can stand in
        // for another program.
        ASSERT_EQ(holder.Open(sample, QString(), CatalogDatabase::Sharing::Exclusive), OpenResult::Opened);
    }

    CatalogDatabase reader;
    EXPECT_EQ(reader.Open(sample, QString(), c.sharing), OpenResult::InUse);
    EXPECT_EQ(reader.LastError(), QStringLiteral("Databázi „%1“ právě používá jiný program.").arg(sample));

    holder.Close();
    // The end of input lets the script's sys.stdin.read() return, and the process ends without
    // committing. Waiting for that end makes sure its lock is gone before the second open.
    process.closeWriteChannel();
    ASSERT_TRUE(!c.holderScript || process.waitForFinished(60000));
    // The same object is opened again, so a refusal for use elsewhere must not leave it unusable.
    EXPECT_EQ(reader.Open(sample, QString(), c.sharing), OpenResult::Opened) << reader.LastError().toStdString();
}

// A transaction that only holds its changes in memory still lets others read. With a cache of two
// pages the changes spill into the file before the commit, which takes the exclusive lock. The
// insert pairs each tile with each: 15 tiles would add 225 rows of 400 characters, far more than
// the cache holds. The flush matters because output to a pipe is buffered.
const char* const kWriterInTheMiddleOfASave =
    "import sqlite3, sys\n"
    "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
    "c.execute('PRAGMA cache_size = 2')\n"
    "c.execute('BEGIN')\n"
    "c.execute(\"UPDATE tl_Tile SET Title1 = 'rozepsáno'\")\n"
    "c.execute('INSERT INTO tl_Tile (Title1, Description1) "
    "SELECT hex(randomblob(100)), hex(randomblob(100)) FROM tl_Tile, tl_Tile')\n"
    "print('ready', flush=True)\n"
    "sys.stdin.read()\n";

INSTANTIATE_TEST_SUITE_P(
    Holders, LockedElsewhere,
    ::testing::Values(
        LockedElsewhereCase{"AConnectionInExclusiveModeReadOnly", nullptr, CatalogDatabase::Sharing::ReadOnly},
        LockedElsewhereCase{"AConnectionInExclusiveModeShared", nullptr, CatalogDatabase::Sharing::Shared},
        LockedElsewhereCase{"AProcessInTheMiddleOfASaveReadOnly", kWriterInTheMiddleOfASave,
                            CatalogDatabase::Sharing::ReadOnly}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogDatabaseTest, CopyOfAnOpenDatabaseHoldsItsRowsAndReplacesTheTarget)
{
    // The row is inserted just before the copy, and the source stays open, so the copy must
    // include what an open connection has saved.
    Insert("tl_Gloss", {{"Gloss1", "Lesklá"}});
    const QString copy = Other("copy.mdb");
    WriteFile(copy, "an older file");
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(path, copy, error)) << error.toStdString();
    CatalogDatabase other;
    ASSERT_EQ(other.Open(copy, QString()), OpenResult::Opened);
    QSqlQuery query(other.Connection());
    ASSERT_TRUE(query.exec("SELECT Gloss1 FROM tl_Gloss") && query.next());
    EXPECT_EQ(query.value(0).toString(), "Lesklá");
    // The filter looks for the name with a dot before it, so copy.mdb itself does not count.
    // QDir::Hidden is needed because names that start with a dot are otherwise left out of the
    // list.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files).filter(".copy.mdb").size(), 0)
        << "no temporary file is left behind";
}

TEST_F(CatalogDatabaseTest, CopyFromAForeignSourceLeavesTheTargetAlone)
{
    const QString access = Other("old.mdb");
    WriteFile(access, AccessHeader());
    const QString target = Other("target.mdb");
    WriteFile(target, "keep me");
    QString error;
    // The refusal must come before the target is touched, since a target emptied first could not
    // be brought back; its old bytes are checked below.
    EXPECT_FALSE(CopyDatabaseFile(access, target, error));
    EXPECT_TRUE(error.contains("Microsoft Access"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
    EXPECT_FALSE(CopyDatabaseFile(Other("none.mdb"), target, error));
}

TEST(SampleCatalog, HoldsTilesWhoseRecordsAndPicturesAreSound)
{
    const QString sample = QString::fromUtf8(QUARN_SAMPLE_CATALOG);
    CatalogDatabase database;
    ASSERT_EQ(database.Open(sample, QString()), OpenResult::Opened) << database.LastError().toStdString();
    QSqlQuery query(database.Connection());
    ASSERT_TRUE(query.exec("SELECT Geometry FROM tl_Tile"));
    int tiles = 0;
    const QString textures = QFileInfo(sample).dir().filePath("textures");
    while (query.next()) {
        ++tiles;
        TileGeometry geometry;
        ASSERT_EQ(ParseTileGeometry(BytesValue(query.value(0)), geometry), TileGeometryStatus::Ok);
        const QString picture = textures + '/' + QString(geometry.folderPart).replace('\\', '/') + geometry.fileName;
        EXPECT_TRUE(QFileInfo::exists(picture)) << picture.toStdString();
    }
    // A catalogue without tiles would never enter the loop and would pass every check in it.
    EXPECT_GE(tiles, 15);
}

TEST(SampleCatalog, EveryTileHasTheLightingRowOfItsStructureAndGloss)
{
    CatalogDatabase database;
    ASSERT_EQ(database.Open(QString::fromUtf8(QUARN_SAMPLE_CATALOG), QString(), CatalogDatabase::Sharing::ReadOnly),
              OpenResult::Opened);
    QSqlQuery query(database.Connection());
    // Counts the tiles lacking a lighting row, so 0 means that none does. A tile whose StructureID
    // or GlossID is NULL is counted too, because NULL equals nothing in SQL.
    ASSERT_TRUE(query.exec("SELECT count(*) FROM tl_Tile WHERE NOT EXISTS (SELECT 1 FROM tl_Lighting "
                           "WHERE tl_Lighting.StructureID = tl_Tile.StructureID "
                           "AND tl_Lighting.GlossID = tl_Tile.GlossID)"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 0);
}

// A catalogue received with a project may be anything in a file's place,
// and so may the files SQLite opens beside it by itself (its journal, WAL
// and shared memory, beside a sound catalogue): the current and the older
// catalogue's readers refuse it at once and say what lies where.
struct NotAFileCase {
    const char* name;
    const char* place; // appended to the catalogue's name: "" for the catalogue itself
    quarntest::NonRegularFile made;
    // The exact Czech ending of the expected message, without its full stop.
    const char* reason;
};

void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }

// A link in the catalogue's own place is followed and described by what it leads to, a device. A
// link in the journal's place is reported as a link, whatever its target.
const NotAFileCase kNotAFileCases[] = {
    {"PipeNobodyWritesInto", "", quarntest::NonRegularFile::Pipe, "je to pojmenovaná roura (FIFO)"},
    {"LinkToDevZero", "", quarntest::NonRegularFile::LinkToDevZero, "je to zařízení"},
    {"Socket", "", quarntest::NonRegularFile::Socket, "je to soket"},
    {"Folder", "", quarntest::NonRegularFile::Folder, "je to složka"},
    {"JournalIsAPipe", "-journal", quarntest::NonRegularFile::Pipe, "je to pojmenovaná roura (FIFO)"},
    {"JournalLinksToADevice", "-journal", quarntest::NonRegularFile::LinkToDevZero, "je to symbolický odkaz"},
    {"JournalIsAFolder", "-journal", quarntest::NonRegularFile::Folder, "je to složka"},
    {"WalIsAPipe", "-wal", quarntest::NonRegularFile::Pipe, "je to pojmenovaná roura (FIFO)"},
    {"SharedMemoryIsAPipe", "-shm", quarntest::NonRegularFile::Pipe, "je to pojmenovaná roura (FIFO)"},
    {"SharedMemoryIsASocket", "-shm", quarntest::NonRegularFile::Socket, "je to soket"},
};

// Puts the odd object either in the catalogue's place or beside a sound copy of the sample, and
// builds the message that fits. In the second arrangement the catalogue itself gives no cause for
// refusal, so only the companion can.
class CatalogueNotAFile : public testing::TestWithParam<NotAFileCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        if (IsCompanion()) {
            ASSERT_TRUE(QFile::copy(QString::fromUtf8(QUARN_SAMPLE_CATALOG), Path()));
        }
        ASSERT_TRUE(quarntest::MakeNonRegularFile(GetParam().made, Path() + QString::fromUtf8(GetParam().place)));
    }
    // An empty place means the catalogue itself, so its first character is the terminating zero.
    bool IsCompanion() const { return *GetParam().place != 0; }
    QString Path() const { return m_folder.filePath(QStringLiteral("tiles.mdb")); }
    std::string Expected() const
    {
        const QString reason = QString::fromUtf8(GetParam().reason);
        // A companion's message names both paths, for example tiles.mdb and then tiles.mdb-wal;
        // the other names the catalogue alone. Passing all values to one arg() call keeps a % sign
        // in a path from being taken for a placeholder.
        const QString text =
            IsCompanion() ? QStringLiteral("Databázi „%1“ nelze otevřít: „%2“ vedle ní není soubor, %3.")
                                .arg(Path(), Path() + QString::fromUtf8(GetParam().place), reason)
                          : QStringLiteral("„%1“ není soubor databáze: %2.").arg(Path(), reason);
        return text.toStdString();
    }

private:
    QTemporaryDir m_folder;
};

TEST_P(CatalogueNotAFile, IsRefusedByTheCatalogueNamingWhatItIs)
{
    const QString path = Path();
    // Opening a pipe that nobody writes into can block for good, and /dev/zero never comes to an
    // end, so the open runs under a watchdog and no result means it did not finish. Any other
    // outcome becomes a sentence that cannot equal the expected one, so the comparison fails with
    // a readable text.
    const std::optional<std::string> refusal = quarntest::RunWithWatchdog([&path] {
        CatalogDatabase catalogue;
        return catalogue.Open(path, QString(), CatalogDatabase::Sharing::ReadOnly) == OpenResult::NotADatabase
                   ? catalogue.LastError().toStdString()
                   : std::string("opened or refused otherwise");
    });
    ASSERT_TRUE(refusal) << "the open did not end";
    EXPECT_EQ(*refusal, Expected());
}

// The expected text is the same as for the current catalogue, so the two readers must word this
// refusal alike.
TEST_P(CatalogueNotAFile, IsRefusedByTheOlderCatalogueNamingWhatItIs)
{
    const QString path = Path();
    const std::optional<std::string> refusal = quarntest::RunWithWatchdog([&path] {
        SqliteOlderCatalogue older;
        return older.Open(path) == SqliteOlderCatalogue::OpenResult::NotOlderCatalogue
                   ? older.LastError().toStdString()
                   : std::string("opened or refused otherwise");
    });
    ASSERT_TRUE(refusal) << "the open did not end";
    EXPECT_EQ(*refusal, Expected());
}

// GoogleTest builds test names from these, so each must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueNotAFile, testing::ValuesIn(kNotAFileCases),
                         [](const testing::TestParamInfo<NotAFileCase>& info) { return info.param.name; });
