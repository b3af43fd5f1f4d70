/*
 * Runs CAppLog against files in a temporary folder and compares what they hold with the expected
 * text, down to line ends and record numbers. The fixture supplies the folder, a fixed clock that
 * makes the time stamps predictable, and a log that borrows this clock. The cases go from the
 * plain layout and the settings switch, through an unknown time and a missing folder, to two logs
 * wanting one name and a write that fails midway.
 */
#include "CAppLog.h"

#include "CQuarnSettings.h"
#include "ui/FixedClock.h"

#include "ChildProcess.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Header of a log opened with an empty headerText: the blank line stays, the text's own line is
// left out. The time must match clock_ in the fixture.
const QString kHeader = QStringLiteral("QUARN ver. 3.1.0.23 Log File\r\n\r\n05.03.2013 14:07:31 initialized\r\n");

class CAppLogTest : public ::testing::Test {
protected:
    QString Folder() const { return dir_.path(); }

    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The log's text after its byte-order mark, which must be there.
    static QString ReadLog(const QString& path)
    {
        const QByteArray bytes = ReadBytes(path);
        EXPECT_TRUE(bytes.startsWith("\xFF\xFE")) << path.toStdString();
        // Skips the two mark bytes and counts UTF-16 units, not bytes: a 10-byte file gives (10 -
        // 2) / 2 = 4 characters.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }

    // The order of these members matters: log_ borrows clock_, so the clock is built before it and
    // destroyed after it, and the folder outlives both.
    QTemporaryDir dir_;
    const platform::FixedClock clock_{QDateTime(QDate(2013, 3, 5), QTime(14, 7, 31))};
    CAppLog log_{clock_};
};

TEST_F(CAppLogTest, OneRecordGivesHeaderRecordAndClosingLine)
{
    ASSERT_EQ(log_.Open(Folder(), "QUARN.log", QString()), 0);
    EXPECT_EQ(log_.WriteLine("SwitchToDomal, INI=0"), 0);
    EXPECT_EQ(log_.Close(), 0);
    // The length 6 is given because the literal holds zero bytes; without it the array would end
    // after the "Q".
    EXPECT_EQ(ReadBytes(Folder() + "/QUARN.log").left(6), QByteArray("\xFF\xFEQ\0U\0", 6));
    EXPECT_EQ(ReadLog(Folder() + "/QUARN.log"), kHeader + "\r\n1     14:07:31 SwitchToDomal, INI=0\r\n"
                                                          "\r\n05.03.2013 14:07:31 finished, total records: 1\r\n");
}

TEST_F(CAppLogTest, LogCallWritesOnlyWhileTheSwitchIsOn)
{
    CQuarnSettings settings(Folder() + "/quarn.ini", Folder());
    ASSERT_EQ(log_.Open(Folder(), "QUARN.log", QString()), 0);
    // Neither this call nor the next may use up a number: the first text written below is record
    // 1.
    log_.Log(nullptr, "before the document");
    log_.Log(&settings, "switch off");
    settings.general.mbError = true;
    log_.Log(&settings, "PrepareHtml - Finished successfully");
    // Records are counted by call, not by line: this text spans two lines but is record 2 alone.
    log_.Log(&settings, "two\r\nlines");
    EXPECT_EQ(log_.Close(), 0);
    EXPECT_EQ(ReadLog(Folder() + "/QUARN.log"),
              kHeader + "\r\n1     14:07:31 PrepareHtml - Finished successfully\r\n2     14:07:31 two\r\nlines\r\n"
                        "\r\n05.03.2013 14:07:31 finished, total records: 2\r\n");
}

TEST_F(CAppLogTest, SwitchOffGivesHeaderAndNoRecords)
{
    CQuarnSettings settings(Folder() + "/quarn.ini", Folder());
    ASSERT_EQ(log_.Open(Folder(), "QUARN.log", QString()), 0);
    log_.Log(&settings, "not written");
    EXPECT_EQ(log_.Close(), 0);
    // Without records the closing line follows the header directly; the extra blank line before it
    // comes only after a record.
    EXPECT_EQ(ReadLog(Folder() + "/QUARN.log"), kHeader + "05.03.2013 14:07:31 finished, total records: 0\r\n");
}

TEST_F(CAppLogTest, HeaderTextHasALineOfItsOwn)
{
    ASSERT_EQ(log_.Open(Folder(), "QUARN.log", "Start"), 0);
    log_.Close();
    EXPECT_TRUE(ReadLog(Folder() + "/QUARN.log").startsWith("QUARN ver. 3.1.0.23 Log File\r\nStart\r\n\r\n05.03"));
}

TEST_F(CAppLogTest, UnknownTimeIsWrittenAsMinusOne)
{
    // A null QDateTime has no valid date or time, so each part is expected as -1. The sign takes
    // one place of the zero-padded width, which makes the four-place year "-001".
    const platform::FixedClock unknown{QDateTime()};
    CAppLog log(unknown);
    ASSERT_EQ(log.Open(Folder(), "QUARN.log", QString()), 0);
    log.WriteLine("x");
    log.Close();
    EXPECT_EQ(ReadLog(Folder() + "/QUARN.log"),
              "QUARN ver. 3.1.0.23 Log File\r\n\r\n-1.-1.-001 -1:-1:-1 initialized\r\n\r\n1     -1:-1:-1 x\r\n"
              "\r\n-1.-1.-001 -1:-1:-1 finished, total records: 1\r\n");
}

TEST_F(CAppLogTest, MissingFolderLeavesTheLogClosed)
{
    EXPECT_EQ(log_.Open(Folder() + "/missing", "QUARN.log", QString()), -1);
    EXPECT_FALSE(log_.IsLogOpen());
    EXPECT_EQ(log_.WriteLine("x"), -1);
    EXPECT_EQ(log_.GetRecordCount(), 0);
    EXPECT_EQ(log_.Close(), -1);
}

// Regression: a second instance created the log anew and cut off the first
// one's, which went on writing at its own position into the new file.
TEST_F(CAppLogTest, SecondInstanceKeepsALogOfItsOwn)
{
    // An flock belongs to the open file, not to the process, so two logs in one process compete
    // for the name as two programs would.
    CAppLog second(clock_);
    ASSERT_EQ(log_.Open(Folder(), "QUARN.log", QString()), 0);
    log_.WriteLine("first 1");
    ASSERT_EQ(second.Open(Folder(), "QUARN.log", QString()), 0);
    EXPECT_EQ(second.GetPath(), Folder() + "/QUARN_2.log");
    second.WriteLine("second 1");
    // Written after the second log has opened and written, so a first log cut off or overwritten
    // by it would show in the comparison below.
    log_.WriteLine("first 2");
    EXPECT_EQ(second.Close(), 0);
    EXPECT_EQ(log_.Close(), 0);
    // Named after the record count, not the instance: closing2 ends the first log, which has two
    // records.
    const QString closing2 = "\r\n05.03.2013 14:07:31 finished, total records: 2\r\n";
    const QString closing1 = "\r\n05.03.2013 14:07:31 finished, total records: 1\r\n";
    EXPECT_EQ(ReadLog(Folder() + "/QUARN.log"),
              kHeader + "\r\n1     14:07:31 first 1\r\n2     14:07:31 first 2\r\n" + closing2);
    EXPECT_EQ(ReadLog(Folder() + "/QUARN_2.log"), kHeader + "\r\n1     14:07:31 second 1\r\n" + closing1);

    // Must come after the contents are checked, since this Open creates QUARN.log anew.
    CAppLog next(clock_);
    ASSERT_EQ(next.Open(Folder(), "QUARN.log", QString()), 0);
    EXPECT_EQ(next.GetPath(), Folder() + "/QUARN.log") << "a closed log is free again";
}

// The same with the second instance in a process of its own, as two running
// programs are.
TEST_F(CAppLogTest, SecondProgramKeepsALogOfItsOwn)
{
    ASSERT_EQ(log_.Open(Folder(), "QUARN.log", QString()), 0);
    log_.WriteLine("first 1");
    // The child reports through its exit code: the chain stops at the first call that fails and
    // gives 1, which the parent checks.
    const quarntest::ChildEnd end = quarntest::RunInChild([this] {
        CAppLog second(clock_);
        const bool ok = second.Open(Folder(), "QUARN.log", QString()) == 0 && second.WriteLine("second 1") == 0 &&
                        second.Close() == 0;
        return ok ? 0 : 1;
    });
    EXPECT_TRUE(end.ExitedWith(0)) << end;
    log_.WriteLine("first 2");
    EXPECT_EQ(log_.Close(), 0);
    EXPECT_EQ(ReadLog(Folder() + "/QUARN.log"), kHeader + "\r\n1     14:07:31 first 1\r\n2     14:07:31 first 2\r\n"
                                                          "\r\n05.03.2013 14:07:31 finished, total records: 2\r\n");
    EXPECT_EQ(ReadLog(Folder() + "/QUARN_2.log"), kHeader + "\r\n1     14:07:31 second 1\r\n"
                                                            "\r\n05.03.2013 14:07:31 finished, total records: 1\r\n");
}

// Keeps the file size limit for one test, as a full disk would: a write
// beyond it fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit is lowered, since the signal's default action would end the
        // test process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Lowers the soft limit and keeps the hard one, so that the destructor may raise it again
        // without privileges.
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(CAppLogTest, FailedWriteStopsTheLoggingAndNothingElse)
{
    ASSERT_EQ(log_.Open(Folder(), "QUARN.log", QString()), 0);
    ASSERT_EQ(log_.WriteLine("fits"), 0);
    {
        // Leaves room for 8 bytes, four UTF-16 characters, while the record needs over 200. The
        // block ends the limit early, so the later WriteLine fails because the log is closed, not
        // because of the limit.
        const FileSizeLimit full(static_cast<rlim_t>(QFile(Folder() + "/QUARN.log").size() + 8));
        EXPECT_EQ(log_.WriteLine(QString(100, u'x')), -1);
    }
    EXPECT_FALSE(log_.IsLogOpen());
    EXPECT_EQ(log_.WriteLine("after"), -1);
    EXPECT_EQ(log_.Close(), -1);
    // Compares the start alone, as the failed write may have left its first few bytes behind the
    // last full record.
    EXPECT_TRUE(ReadLog(Folder() + "/QUARN.log").startsWith(kHeader + "\r\n1     14:07:31 fits\r\n"));
}

} // namespace
