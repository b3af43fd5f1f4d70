#include "files/AtomicFileSet.h"
#include "files/DiskSteps.h"
#include "files/FileSetJournal.h"
#include "files/FileSetRecovery.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

using Outcome = FileSetRecovery::Outcome;

QByteArray ReadBack(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList FolderFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A set of files in a folder of its own: "plan.xml", the owner, and
// "plan_1.xml" ... beside it. The old generation has every file but the
// last (which the new one adds) and "plan_gone.xml" (which the new one
// removes).
class Generations
{
public:
    explicit Generations(int files) : m_files(files)
    {
        for (int i = 0; i + 1 < m_files; ++i)
            WriteFile(Path(i), "old " + QByteArray::number(i));
        WriteFile(Gone(), "old gone");
    }

    QString Owner() const { return Path(0); }
    QString Path(int i) const
    {
        return m_dir.filePath(i == 0 ? QStringLiteral("plan.xml") : QStringLiteral("plan_%1.xml").arg(i));
    }
    QString Gone() const { return m_dir.filePath(QStringLiteral("plan_gone.xml")); }
    QString Folder() const { return m_dir.path(); }

    bool CommitNew() const
    {
        AtomicFileSet set(Owner());
        for (int i = 0; i < m_files; ++i) {
            if (!set.Add(Path(i), "new " + QByteArray::number(i)))
                return false;
        }
        return set.Remove(Gone()) && set.Commit();
    }

    // "old", "new" or what is mixed.
    QString Generation() const
    {
        bool old = ReadBack(Gone()) == "old gone" && ReadBack(Path(m_files - 1)) == "<missing>";
        bool fresh = !QFile::exists(Gone());
        for (int i = 0; i < m_files; ++i) {
            const QByteArray content = ReadBack(Path(i));
            old = old && (i + 1 == m_files || content == "old " + QByteArray::number(i));
            fresh = fresh && content == "new " + QByteArray::number(i);
        }
        return old ? QStringLiteral("old") : fresh ? QStringLiteral("new") : FolderFiles(Folder()).join(u' ');
    }

private:
    QTemporaryDir m_dir;
    int m_files;
};

int g_killAt = 0;
int g_steps = 0;

int KillAtStep(DiskStep)
{
    if (++g_steps == g_killAt)
        ::raise(SIGKILL);
    return 0;
}

// Runs the commit in a child process that is killed before its step-th
// change on the disk; true when the commit ended before that step.
bool CommitKilledAtStep(const Generations& set, int step)
{
    const pid_t child = fork();
    if (child == 0) {
        g_killAt = step;
        g_steps = 0;
        SetDiskStepObserver(KillAtStep);
        _exit(set.CommitNew() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct SetSize
{
    const char* name;
    int files;
};

void PrintTo(const SetSize& c, std::ostream* os) { *os << c.name; }

class KilledCommit : public testing::TestWithParam<SetSize>
{
};

// A kill before any change a commit makes on the disk leaves either no
// journal and the old files, or a journal that the recovery completes or
// rolls back: every file of the set is then of one generation, and says
// which.
TEST_P(KilledCommit, LeavesOneGenerationAfterTheRecoveryAtEveryStep)
{
    int step = 1;
    for (;; ++step) {
        Generations set(GetParam().files);
        const bool ended = CommitKilledAtStep(set, step);
        const bool journal = QFile::exists(FileSetJournal::PathOf(set.Owner()));

        const FileSetRecovery recovery = FinishInterruptedFileSet(set.Owner());

        const QString generation = set.Generation();
        EXPECT_TRUE(generation == QStringLiteral("old") || generation == QStringLiteral("new"))
            << "step " << step << ": " << generation.toStdString();
        if (journal)
            EXPECT_EQ(recovery.outcome, generation == QStringLiteral("new") ? Outcome::Completed : Outcome::RolledBack)
                << "step " << step;
        else
            EXPECT_EQ(recovery.outcome, Outcome::None) << "step " << step;
        EXPECT_FALSE(QFile::exists(recovery.journal)) << "step " << step;
        // What the killed commit left is no obstacle to the next one.
        EXPECT_TRUE(set.CommitNew()) << "step " << step;
        EXPECT_EQ(set.Generation(), QStringLiteral("new")) << "step " << step;
        if (ended)
            break;
    }
    EXPECT_GT(step, GetParam().files) << "a step for each file at least";
}

const SetSize kSetSizes[] = {{"OneFile", 1}, {"TwoFiles", 2}, {"ThreeFiles", 3}, {"FourFiles", 4}, {"FiveFiles", 5}};

INSTANTIATE_TEST_SUITE_P(Cases, KilledCommit, testing::ValuesIn(kSetSizes),
                         [](const auto& info) { return std::string(info.param.name); });

int g_failAt = 0;
int g_failure = 0;

int FailAtStep(DiskStep)
{
    return ++g_steps == g_failAt ? g_failure : 0;
}

// A step the disk refuses (a full disk, a read-only one): the commit says
// so and every file is as it was, or it succeeded whole (a second name that
// could not be removed does not undo a commit).
TEST(FailedCommitStep, LeavesTheOldFilesOrTheNewOnesAndNoJournal)
{
    for (const int failure : {ENOSPC, EROFS, EIO}) {
        for (int step = 1;; ++step) {
            Generations set(4);
            g_failAt = step;
            g_failure = failure;
            g_steps = 0;
            SetDiskStepObserver(FailAtStep);
            const bool committed = set.CommitNew();
            SetDiskStepObserver(nullptr);
            const bool reached = g_steps >= step;

            EXPECT_EQ(set.Generation(), committed ? QStringLiteral("new") : QStringLiteral("old"))
                << "error " << failure << " at step " << step;
            // A journal that could not be removed finds every file in place.
            const FileSetRecovery recovery = FinishInterruptedFileSet(set.Owner());
            EXPECT_EQ(set.Generation(), committed ? QStringLiteral("new") : QStringLiteral("old"))
                << "error " << failure << " at step " << step;
            EXPECT_FALSE(QFile::exists(recovery.journal)) << "step " << step;
            if (!reached)
                break;
        }
    }
}

TEST(FailedCommitStep, NamesTheFileAndTheSystemsError)
{
    Generations set(3);
    g_failAt = 1;
    g_failure = ENOSPC;
    g_steps = 0;
    SetDiskStepObserver(FailAtStep);
    AtomicFileSet files(set.Owner());
    const bool added = files.Add(set.Path(0), "new");
    SetDiskStepObserver(nullptr);
    EXPECT_FALSE(added);
    EXPECT_EQ(files.FailedPath(), set.Path(0));
    EXPECT_EQ(files.FailureCode(), ENOSPC);
    EXPECT_EQ(FolderFiles(set.Folder()), (QStringList{"plan.xml", "plan_1.xml", "plan_gone.xml"}));
}

// ---- A set committed with another transaction ----

struct DecisionCase
{
    const char* name;
    std::optional<bool> committed; // what the other transaction answers
    Outcome outcome;
    const char* generation;
};

void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class PreparedSet : public testing::TestWithParam<DecisionCase>
{
};

// Killed between Prepare and Finish: the other transaction's commit decides.
TEST_P(PreparedSet, FollowsTheOtherTransaction)
{
    Generations set(3);
    const pid_t child = fork();
    if (child == 0) {
        AtomicFileSet files(set.Owner());
        for (int i = 0; i < 3; ++i)
            files.Add(set.Path(i), "new " + QByteArray::number(i));
        files.Remove(set.Gone());
        if (files.Prepare("mark-7"))
            ::raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(set.Generation(), QStringLiteral("old")) << "Prepare changes no target";

    QByteArray asked;
    const FileSetRecovery recovery = FinishInterruptedFileSet(set.Owner(), [&](const QByteArray& mark) {
        asked = mark;
        return GetParam().committed;
    });

    EXPECT_EQ(asked, "mark-7");
    EXPECT_EQ(recovery.outcome, GetParam().outcome);
    EXPECT_EQ(set.Generation(), QString::fromLatin1(GetParam().generation));
    EXPECT_EQ(QFile::exists(recovery.journal), GetParam().outcome == Outcome::Unresolved);
}

const DecisionCase kDecisionCases[] = {
    {"Committed", true, Outcome::Completed, "new"},
    {"NotCommitted", false, Outcome::RolledBack, "old"},
    {"CannotBeTold", std::nullopt, Outcome::Unresolved, "old"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PreparedSet, testing::ValuesIn(kDecisionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreparedSetTest, DroppedWithoutFinishLeavesTheOldFilesAndNoJournal)
{
    Generations set(3);
    {
        AtomicFileSet files(set.Owner());
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(files.Add(set.Path(i), "new " + QByteArray::number(i)));
        ASSERT_TRUE(files.Prepare("mark"));
    }
    EXPECT_EQ(set.Generation(), QStringLiteral("old"));
    EXPECT_EQ(FolderFiles(set.Folder()), (QStringList{"plan.xml", "plan_1.xml", "plan_gone.xml"}));
}

// ---- Journals the recovery cannot trust whole ----

TEST(InterruptedFileSet, AJournalCutOffWhileWrittenIsRolledBack)
{
    Generations set(3);
    const QString journal = FileSetJournal::PathOf(set.Owner());
    const pid_t child = fork();
    if (child == 0) {
        AtomicFileSet files(set.Owner());
        files.Add(set.Path(2), "new 2");
        files.Add(set.Path(0), "new 0");
        files.Prepare("mark");
        ::raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray text = file.readAll();
    ASSERT_TRUE(file.resize(text.indexOf("entry ", text.indexOf("entry ") + 1) + 20));
    file.close();

    const FileSetRecovery recovery = FinishInterruptedFileSet(set.Owner());

    EXPECT_EQ(recovery.outcome, Outcome::RolledBack);
    EXPECT_EQ(set.Generation(), QStringLiteral("old"));
    EXPECT_EQ(FolderFiles(set.Folder()).filter(QStringLiteral("plan.xml.quarn-save-")).size(), 2)
        << "the temporary file and the second name that the cut-off line named stay for the next write of plan.xml";
    EXPECT_TRUE(FolderFiles(set.Folder()).filter(QStringLiteral("plan_2.xml")).isEmpty());
}

// New content lost and the old one replaced by someone else: neither
// generation can be made, so nothing is touched and the journal stays.
TEST(InterruptedFileSet, FilesChangedSinceAreLeftAsTheyAreWithTheJournal)
{
    Generations set(3);
    const pid_t child = fork();
    if (child == 0) {
        AtomicFileSet files(set.Owner());
        for (int i = 0; i < 3; ++i)
            files.Add(set.Path(i), "new " + QByteArray::number(i));
        files.Prepare("mark");
        ::raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    for (const QString& name : FolderFiles(set.Folder()).filter(QStringLiteral("plan_1.xml.quarn-save-")))
        ASSERT_TRUE(QFile::remove(QDir(set.Folder()).filePath(name)));
    ASSERT_TRUE(QFile::remove(set.Path(1)));
    WriteFile(set.Path(1), "someone else's");

    const FileSetRecovery recovery =
        FinishInterruptedFileSet(set.Owner(), [](const QByteArray&) { return std::optional<bool>(true); });

    EXPECT_EQ(recovery.outcome, Outcome::Unresolved);
    EXPECT_TRUE(QFile::exists(recovery.journal));
    EXPECT_EQ(ReadBack(set.Path(1)), "someone else's");
    EXPECT_EQ(ReadBack(set.Path(0)), "old 0");
}

TEST(InterruptedFileSet, TextThatIsNoJournalIsLeftAlone)
{
    Generations set(2);
    const QString journal = FileSetJournal::PathOf(set.Owner());
    WriteFile(journal, "my notes");
    const FileSetRecovery recovery = FinishInterruptedFileSet(set.Owner());
    EXPECT_EQ(recovery.outcome, Outcome::Unresolved);
    EXPECT_EQ(ReadBack(journal), "my notes");
    EXPECT_EQ(set.Generation(), QStringLiteral("old"));
}

} // namespace
} // namespace platform
