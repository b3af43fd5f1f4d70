#include "files/AtomicFileSet.h"
#include "files/DiskSteps.h"
#include "files/FileSetJournal.h"
#include "files/FileSetRecovery.h"

#include "ChildProcess.h"
#include "HostileJournals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <ostream>
#include <unistd.h>

namespace platform {
namespace {

using Outcome = FileSetRecovery::Outcome;

// A case of a recovery after a stopped save: its name, the condition that
// sets it apart, and what the recovery comes to: its outcome and the
// generation the set holds after it.
template <typename Condition>
struct RecoveryCase
{
    const char* name;
    Condition condition;
    Outcome outcome;
    const char* generation;
};

template <typename Condition>
void PrintTo(const RecoveryCase<Condition>& c, std::ostream* os)
{
    *os << c.name;
}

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

    // The new generation staged (the gone file removed when removeGone) and
    // prepared with the mark in a child process that is killed once
    // prepared: the child ends by SIGKILL when all went so.
    quarntest::ChildEnd KilledOncePrepared(const QByteArray& mark, bool removeGone) const
    {
        return quarntest::RunInChild([this, &mark, removeGone] {
            AtomicFileSet set(Owner());
            for (int i = 0; i < m_files; ++i)
                set.Add(Path(i), "new " + QByteArray::number(i));
            if (removeGone)
                set.Remove(Gone());
            if (set.Prepare(mark))
                ::raise(SIGKILL);
            return 1;
        });
    }

    // "old", "new" or what is mixed.
    QString Generation() const { return GenerationIn(Folder()); }
    // The same of the set's files in another folder (a copy of the set's).
    QString GenerationIn(const QString& folder) const
    {
        const auto in = [&folder](const QString& path) { return QDir(folder).filePath(QFileInfo(path).fileName()); };
        bool old = ReadBack(in(Gone())) == "old gone" && ReadBack(in(Path(m_files - 1))) == "<missing>";
        bool fresh = !QFile::exists(in(Gone()));
        for (int i = 0; i < m_files; ++i) {
            const QByteArray content = ReadBack(in(Path(i)));
            old = old && (i + 1 == m_files || content == "old " + QByteArray::number(i));
            fresh = fresh && content == "new " + QByteArray::number(i);
        }
        return old ? QStringLiteral("old") : fresh ? QStringLiteral("new") : FolderFiles(folder).join(u' ');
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
// change on the disk; the child exits with 0 when the commit ended before
// that step.
quarntest::ChildEnd CommitKilledAtStep(const Generations& set, int step)
{
    return quarntest::RunInChild([&set, step] {
        g_killAt = step;
        g_steps = 0;
        SetDiskStepObserver(KillAtStep);
        return set.CommitNew() ? 0 : 1;
    });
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
        const quarntest::ChildEnd end = CommitKilledAtStep(set, step);
        ASSERT_TRUE(end.ExitedWith(0) || end.KilledBy(SIGKILL)) << "step " << step << ": " << end;
        const bool ended = end.ExitedWith(0);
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
        EXPECT_EQ(FolderFiles(set.Folder()).filter(QStringLiteral(".quarn-save-")), QStringList())
            << "step " << step << ": nothing written aside stays";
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

// The condition: whether the other transaction committed, as it answers.
using DecisionCase = RecoveryCase<std::optional<bool>>;

class PreparedSet : public testing::TestWithParam<DecisionCase>
{
};

// Killed between Prepare and Finish: the other transaction's commit decides.
TEST_P(PreparedSet, FollowsTheOtherTransaction)
{
    Generations set(3);
    const quarntest::ChildEnd end = set.KilledOncePrepared("mark-7", true);
    ASSERT_TRUE(end.KilledBy(SIGKILL)) << end;
    ASSERT_EQ(set.Generation(), QStringLiteral("old")) << "Prepare changes no target";

    QByteArray asked;
    const FileSetRecovery recovery = FinishInterruptedFileSet(set.Owner(), [&](const QByteArray& mark) {
        asked = mark;
        return GetParam().condition;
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
    const quarntest::ChildEnd end = quarntest::RunInChild([&set] {
        AtomicFileSet files(set.Owner());
        files.Add(set.Path(2), "new 2");
        files.Add(set.Path(0), "new 0");
        files.Prepare("mark");
        return ::raise(SIGKILL);
    });
    ASSERT_TRUE(end.KilledBy(SIGKILL)) << end;
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray text = file.readAll();
    ASSERT_TRUE(file.resize(text.indexOf("entry ", text.indexOf("entry ") + 1) + 20));
    file.close();

    const FileSetRecovery recovery = FinishInterruptedFileSet(set.Owner());

    EXPECT_EQ(recovery.outcome, Outcome::RolledBack);
    EXPECT_EQ(set.Generation(), QStringLiteral("old"));
    EXPECT_EQ(FolderFiles(set.Folder()), (QStringList{"plan.xml", "plan_1.xml", "plan_gone.xml"}))
        << "the temporary files and second names go, the cut-off line's too";
}

// New content lost and the old one replaced by someone else: neither
// generation can be made, so nothing is touched and the journal stays.
TEST(InterruptedFileSet, FilesChangedSinceAreLeftAsTheyAreWithTheJournal)
{
    Generations set(3);
    const quarntest::ChildEnd end = set.KilledOncePrepared("mark", false);
    ASSERT_TRUE(end.KilledBy(SIGKILL)) << end;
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
    EXPECT_EQ(recovery.refusal, FileSetRecovery::Refusal::NotAJournal);
    EXPECT_EQ(ReadBack(journal), "my notes");
    EXPECT_EQ(set.Generation(), QStringLiteral("old"));
}

// ---- A journal found in another folder than it was written in ----

// The files of folder copied into a new folder to, as a user copies a
// folder to a stick: every file a content of its own.
void CopyFiles(const QString& from, const QString& to)
{
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString& name : FolderFiles(from))
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)));
}

std::map<QString, QByteArray> Contents(const QString& folder)
{
    std::map<QString, QByteArray> contents;
    for (const QString& name : FolderFiles(folder))
        contents[name] = ReadBack(QDir(folder).filePath(name));
    return contents;
}

QString Generation(const Outcome outcome)
{
    return outcome == Outcome::Completed ? QStringLiteral("new") : QStringLiteral("old");
}

// A commit killed before each of its steps, its folder then copied and
// renamed: the copy recovers itself and leaves the original as it is, the
// renamed original recovers itself, both to the same generation, and
// neither keeps anything the set wrote aside.
TEST(MovedJournal, ACopiedAndARenamedFolderEachRecoverThemselvesAtEveryStep)
{
    for (int step = 1;; ++step) {
        Generations set(4);
        const quarntest::ChildEnd end = CommitKilledAtStep(set, step);
        ASSERT_TRUE(end.ExitedWith(0) || end.KilledBy(SIGKILL)) << "step " << step << ": " << end;
        const bool ended = end.ExitedWith(0);
        const bool interrupted = QFile::exists(FileSetJournal::PathOf(set.Owner()));
        QTemporaryDir elsewhere;
        const QString copy = elsewhere.filePath(QStringLiteral("copy"));
        CopyFiles(set.Folder(), copy);
        const std::map<QString, QByteArray> original = Contents(set.Folder());

        const FileSetRecovery copied = FinishInterruptedFileSet(QDir(copy).filePath(QStringLiteral("plan.xml")));

        EXPECT_EQ(Contents(set.Folder()), original) << "step " << step << ": the original is not the copy's";
        const QString generation = set.GenerationIn(copy);
        EXPECT_TRUE(generation == QStringLiteral("old") || generation == QStringLiteral("new"))
            << "step " << step << ": " << generation.toStdString();
        if (interrupted)
            EXPECT_EQ(Generation(copied.outcome), generation) << "step " << step;
        else
            EXPECT_EQ(copied.outcome, Outcome::None) << "step " << step;
        EXPECT_EQ(FolderFiles(copy).filter(QStringLiteral(".quarn-")), QStringList()) << "step " << step;

        const QString renamed = set.Folder() + QStringLiteral("-renamed");
        ASSERT_TRUE(QDir().rename(set.Folder(), renamed));
        const FileSetRecovery moved = FinishInterruptedFileSet(QDir(renamed).filePath(QStringLiteral("plan.xml")));
        EXPECT_EQ(moved.outcome, copied.outcome) << "step " << step;
        EXPECT_EQ(set.GenerationIn(renamed), generation) << "step " << step;
        EXPECT_EQ(FolderFiles(renamed).filter(QStringLiteral(".quarn-")), QStringList()) << "step " << step;
        ASSERT_TRUE(QDir().rename(renamed, set.Folder()));
        if (ended)
            break;
    }
}

// A set with a file in a folder beside its journal's, killed once prepared:
// a copy of the journal's folder alone would reach the original's files
// through "..", so it refuses and names the file; the original completes
// the whole set where its owner names that folder.
TEST(MovedJournal, ACopyTouchesNothingOutsideItsFolder)
{
    QTemporaryDir root;
    const QString project = root.filePath(QStringLiteral("project"));
    const QString pictures = root.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(project) && QDir().mkpath(pictures));
    const QString plan = QDir(project).filePath(QStringLiteral("plan.xml"));
    const QString picture = QDir(pictures).filePath(QStringLiteral("tile.jpg"));
    WriteFile(plan, "old plan");
    WriteFile(picture, "old picture");
    const quarntest::ChildEnd end = quarntest::RunInChild([&plan, &picture] {
        AtomicFileSet files(plan);
        files.Add(plan, "new plan");
        files.Add(picture, "new picture");
        if (files.Prepare("mark"))
            ::raise(SIGKILL);
        return 1;
    });
    ASSERT_TRUE(end.KilledBy(SIGKILL)) << end;
    const QString copy = root.filePath(QStringLiteral("copy"));
    CopyFiles(project, copy);
    const std::map<QString, QByteArray> picturesBefore = Contents(pictures);
    const std::map<QString, QByteArray> copyBefore = Contents(copy);
    const auto committed = [](const QByteArray&) { return std::optional<bool>(true); };

    const FileSetRecovery copied = FinishInterruptedFileSet(QDir(copy).filePath(QStringLiteral("plan.xml")), committed);

    EXPECT_EQ(copied.outcome, Outcome::Unresolved);
    EXPECT_EQ(copied.refusal, FileSetRecovery::Refusal::NotOfItsSet);
    EXPECT_TRUE(copied.failedPath.endsWith(QStringLiteral("pictures/tile.jpg"))) << copied.failedPath.toStdString();
    EXPECT_EQ(Contents(pictures), picturesBefore);
    EXPECT_EQ(Contents(copy), copyBefore);

    // Where it was written, the set reaches the pictures' folder its owner
    // names, and that one alone.
    EXPECT_EQ(FinishInterruptedFileSet(plan, committed).refusal, FileSetRecovery::Refusal::NotOfItsSet);
    EXPECT_EQ(Contents(pictures), picturesBefore);
    FileSetScope scope;
    scope.folders = {pictures};
    const FileSetRecovery original = FinishInterruptedFileSet(plan, committed, scope);
    EXPECT_EQ(original.outcome, Outcome::Completed);
    EXPECT_EQ(Contents(project), (std::map<QString, QByteArray>{{"plan.xml", "new plan"}}));
    EXPECT_EQ(Contents(pictures), (std::map<QString, QByteArray>{{"tile.jpg", "new picture"}}));
}

// ---- Journals of the earlier build, with absolute paths ----

QByteArray IdentityText(const QString& path)
{
    const std::optional<FileIdentity> id = IdentityOf(QFile::encodeName(path));
    return id ? QByteArray::number(id->device) + ':' + QByteArray::number(id->inode) + ':'
                    + QByteArray::number(id->size)
              : QByteArray("-");
}

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path).toPercentEncoding("/");
}

// The condition: the folder copied after the crash, the copy opened.
using OldJournalCase = RecoveryCase<bool>;

class OldJournal : public testing::TestWithParam<OldJournalCase>
{
};

// A save of two files and a removal stopped before its renames: where its
// absolute paths lead into the folder the journal lies in, the set is
// completed; a copy whose journal leads to the original's files refuses,
// naming the file, and touches neither folder.
TEST_P(OldJournal, IsRecoveredInItsOwnFolderOnly)
{
    const bool copied = GetParam().condition;
    Generations set(2);
    const QString fresh0 = set.Path(0) + QStringLiteral(".quarn-save-abc123");
    const QString fresh1 = set.Path(1) + QStringLiteral(".quarn-save-def456");
    WriteFile(fresh0, "new 0");
    WriteFile(fresh1, "new 1");
    WriteFile(FileSetJournal::PathOf(set.Owner()),
              "quarn-file-set 1\ndecision -\n"
              "entry " + Encoded(set.Path(0)) + ' ' + Encoded(fresh0) + ' ' + IdentityText(fresh0) + " - "
                  + IdentityText(set.Path(0)) + " -\n"
              "entry " + Encoded(set.Path(1)) + ' ' + Encoded(fresh1) + ' ' + IdentityText(fresh1) + " - - -\n"
              "entry " + Encoded(set.Gone()) + " - - - " + IdentityText(set.Gone()) + " -\nend\n");
    QTemporaryDir elsewhere;
    QString folder = set.Folder();
    if (copied) {
        folder = elsewhere.filePath(QStringLiteral("copy"));
        CopyFiles(set.Folder(), folder);
    }
    const std::map<QString, QByteArray> original = Contents(set.Folder());

    const FileSetRecovery recovery = FinishInterruptedFileSet(QDir(folder).filePath(QStringLiteral("plan.xml")));

    EXPECT_EQ(recovery.outcome, GetParam().outcome);
    EXPECT_EQ(set.GenerationIn(folder), QString::fromLatin1(GetParam().generation));
    if (copied) {
        EXPECT_EQ(recovery.refusal, FileSetRecovery::Refusal::NotOfItsSet);
        EXPECT_EQ(recovery.failedPath, set.Path(0));
        EXPECT_EQ(Contents(set.Folder()), original);
        EXPECT_TRUE(QFile::exists(recovery.journal));
    } else {
        EXPECT_EQ(FolderFiles(folder), (QStringList{"plan.xml", "plan_1.xml"}));
    }
}

const OldJournalCase kOldJournalCases[] = {
    {"InItsFolder", false, Outcome::Completed, "new"},
    {"InACopyOfItsFolder", true, Outcome::Unresolved, "old"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OldJournal, testing::ValuesIn(kOldJournalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Journals that came with a folder from someone else ----

class HostileJournal : public testing::TestWithParam<hostilejournal::Case>
{
};

// What the recovery says of the case: its refusal and the kind of file.
std::pair<FileSetRecovery::Refusal, FileKind> Expected(hostilejournal::Refusal refusal)
{
    using Refusal = FileSetRecovery::Refusal;
    switch (refusal) {
    case hostilejournal::Refusal::Outside: return {Refusal::NotOfItsSet, FileKind::Regular};
    case hostilejournal::Refusal::NoFolder: return {Refusal::NoFolderNamed, FileKind::Regular};
    case hostilejournal::Refusal::TooLarge: return {Refusal::TooLarge, FileKind::Regular};
    case hostilejournal::Refusal::NotAJournal: return {Refusal::NotAJournal, FileKind::Regular};
    case hostilejournal::Refusal::NotRegular: return {Refusal::NotAFile, FileKind::Pipe};
    case hostilejournal::Refusal::Link: return {Refusal::NotAFile, FileKind::Link};
    case hostilejournal::Refusal::Folder: return {Refusal::NotAFile, FileKind::Folder};
    }
    return {};
}

// Pipes, devices and sockets are told alike: none of them is a file.
FileKind Told(FileKind kind) { return kind == FileKind::Device || kind == FileKind::Socket ? FileKind::Pipe : kind; }

// Whatever a journal names, it is refused whole before it touches anything,
// the decoy folder beside it and its own folder stay as they were, and the
// journal stays for the user to see.
TEST_P(HostileJournal, IsRefusedWholeAndTouchesNothing)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("project"));
    const QString decoy = root.filePath(QStringLiteral("decoy"));
    ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(decoy));
    const QString owner = QDir(folder).filePath(QStringLiteral("plan.xml"));
    WriteFile(owner, "the user's plan");
    WriteFile(QDir(decoy).filePath(QStringLiteral("victim.txt")), "the user's other file");
    const hostilejournal::Setting setting{FileSetJournal::PathOf(owner), folder, decoy};
    GetParam().build(setting);
    const std::map<QString, QByteArray> decoyBefore = FolderFingerprint(decoy);
    const std::map<QString, QByteArray> folderBefore = FolderFingerprint(folder);

    const FileSetRecovery recovery = FinishInterruptedFileSet(owner);

    EXPECT_EQ(recovery.outcome, Outcome::Unresolved);
    EXPECT_EQ(std::pair(recovery.refusal, Told(recovery.fileKind)), Expected(GetParam().refusal));
    EXPECT_EQ(recovery.failure, 0);
    EXPECT_EQ(FolderFingerprint(decoy), decoyBefore);
    EXPECT_EQ(FolderFingerprint(folder), folderBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileJournal, testing::ValuesIn(hostilejournal::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A received folder whose picture folder another program (a synced or
// shared folder) swaps again and again with a link to a decoy while the
// recovery runs: a journal that names the decoy's file by its identity
// removes it only where the picture folder itself lies, never through the
// link, whichever the recovery meets when.
TEST(SwappedFolder, NeverLetsTheRecoveryReachWhereTheLinkLeads)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("received"));
    const QString pictures = QDir(folder).filePath(QStringLiteral("pictures"));
    const QString real = QDir(pictures).filePath(QStringLiteral("sub"));
    const QString link = QDir(pictures).filePath(QStringLiteral("link"));
    const QString decoy = root.filePath(QStringLiteral("decoy"));
    ASSERT_TRUE(QDir().mkpath(real) && QDir().mkpath(decoy));
    const QString owner = QDir(folder).filePath(QStringLiteral("plan.xml"));
    const QString victim = QDir(decoy).filePath(QStringLiteral("tile.jpg"));
    WriteFile(owner, "the plan");
    WriteFile(victim, "the user's picture");
    WriteFile(QDir(real).filePath(QStringLiteral("tile.jpg")), "the user's picture");
    ASSERT_EQ(::symlink("../../decoy", QFile::encodeName(link).constData()), 0);
    const std::map<QString, QByteArray> decoyBefore = FolderFingerprint(decoy);
    FileSetScope scope;
    scope.folders = {pictures};

    std::atomic<bool> stop = false;
    std::thread swapper([&] {
        const QByteArray from = QFile::encodeName(real);
        const QByteArray to = QFile::encodeName(link);
        while (!stop.load())
            ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE);
    });
    int escapes = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        WriteFile(FileSetJournal::PathOf(owner),
                  hostilejournal::OwnJournal({{}, folder, decoy},
                                             hostilejournal::Removal("pictures/sub/tile.jpg", victim)));
        FinishInterruptedFileSet(owner, {}, scope);
        if (!QFile::exists(victim)) {
            ++escapes;
            WriteFile(victim, "the user's picture");
        }
    }
    stop.store(true);
    swapper.join();

    EXPECT_EQ(escapes, 0);
    EXPECT_EQ(FolderFingerprint(decoy), decoyBefore);
}

// A folder the owner names beside the journal ("plan_files", as a host
// list's documents' folder) or below a root it names ("pictures") that came
// as a link, or a folder it names that is the journal's own or one above
// it: the journal is refused whole and touches nothing anywhere, neither the
// decoy nor a name of its own folder that is not the set's.
struct ScopeFolderCase
{
    const char* name;
    // The link "plan_files" points to, relative to the folder it lies in;
    // empty: no link.
    const char* linkTo;
    // The folder the owner names, relative to the journal's folder; the
    // link lies in it when it is named as a root with all below it.
    const char* named;
    // The journal's entry, built in the setting.
    QByteArray (*entry)(const hostilejournal::Setting&);
    bool below; // named as a folder with all below it
    FileSetRecovery::Refusal refusal;
    FileKind kind;
};

void PrintTo(const ScopeFolderCase& c, std::ostream* os) { *os << c.name; }

QByteArray RemovesTheVictim(const hostilejournal::Setting& s)
{
    return hostilejournal::Removal("../decoy/victim.txt", s.Victim());
}

// Another file of the journal's folder replaced by a content the folder
// brought (".bashrc" of a home the folder was unpacked into).
QByteArray ReplacesAFileOfItsFolder(const hostilejournal::Setting& s)
{
    hostilejournal::Write(s.InFolder(QStringLiteral(".bashrc")), "the user's own settings");
    const QByteArray fresh = hostilejournal::Brought(s, ".bashrc");
    return hostilejournal::Replacement(".bashrc", fresh, s.InFolder(QString::fromLatin1(fresh)));
}

QByteArray RemovesThroughTheFolder(const hostilejournal::Setting& s)
{
    return hostilejournal::Removal("pictures/plan_files/victim.txt", s.Victim());
}

// A file beside the journal's folder, in the folder above it.
QByteArray RemovesAFileAbove(const hostilejournal::Setting& s)
{
    const QString above = QDir(QFileInfo(s.folder).absolutePath()).filePath(QStringLiteral("above.txt"));
    hostilejournal::Write(above, "the user's file above");
    return hostilejournal::Removal("../above.txt", above);
}

const ScopeFolderCase kScopeFolderCases[] = {
    {"LinkLeadsToTheDecoy", "../decoy", "plan_files", RemovesTheVictim, false, FileSetRecovery::Refusal::NotAFile,
     FileKind::Link},
    {"LinkLeadsToItsOwnFolder", ".", "plan_files", ReplacesAFileOfItsFolder, false,
     FileSetRecovery::Refusal::NotAFile, FileKind::Link},
    {"ItsOwnFolderIsNamed", "", ".", ReplacesAFileOfItsFolder, false, FileSetRecovery::Refusal::NotOfItsSet,
     FileKind::Regular},
    {"AFolderAboveIsNamed", "", "..", RemovesAFileAbove, false, FileSetRecovery::Refusal::NotOfItsSet,
     FileKind::Regular},
    {"LinkAsTheLastFolderBelowARoot", "../../decoy", "pictures", RemovesThroughTheFolder, true,
     FileSetRecovery::Refusal::NotAFile, FileKind::Link},
};

class ScopeFolder : public testing::TestWithParam<ScopeFolderCase>
{
};

TEST_P(ScopeFolder, IsRefusedWholeAndTouchesNothing)
{
    const ScopeFolderCase& c = GetParam();
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("project"));
    const QString decoy = root.filePath(QStringLiteral("decoy"));
    ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(decoy));
    const QString owner = QDir(folder).filePath(QStringLiteral("plan.xml"));
    WriteFile(owner, "the user's plan");
    WriteFile(QDir(decoy).filePath(QStringLiteral("victim.txt")), "the user's other file");
    const QString named = QDir(folder).filePath(QString::fromLatin1(c.named));
    const QString linkFolder = c.below ? named : folder;
    ASSERT_TRUE(QDir().mkpath(linkFolder));
    if (*c.linkTo != 0) {
        const QByteArray link = QFile::encodeName(QDir(linkFolder).filePath(QStringLiteral("plan_files")));
        ASSERT_EQ(::symlink(c.linkTo, link.constData()), 0);
    }
    const hostilejournal::Setting setting{FileSetJournal::PathOf(owner), folder, decoy};
    WriteFile(setting.journal, hostilejournal::OwnJournal(setting, c.entry(setting)));
    const std::map<QString, QByteArray> before = FolderFingerprint(root.path());
    FileSetScope scope;
    (c.below ? scope.folders : scope.nameFolders).push_back(c.below ? named : named + u'/');

    const FileSetRecovery recovery = FinishInterruptedFileSet(owner, {}, scope);

    EXPECT_EQ(recovery.outcome, Outcome::Unresolved);
    EXPECT_EQ(std::pair(recovery.refusal, recovery.fileKind), std::pair(c.refusal, c.kind));
    EXPECT_EQ(FolderFingerprint(root.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScopeFolder, testing::ValuesIn(kScopeFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A killed save whose files were then each rewritten with the same bytes
// under a new identity (a restore into the same folder, a copy that
// replaces files instead of writing into them): the journal knows them by
// their digests and finishes the save as it would have.
TEST(InterruptedFileSet, FilesRewrittenInPlaceWithTheSameBytesAreRecognised)
{
    for (int step = 1;; ++step) {
        Generations set(3);
        Generations untouched(3);
        const quarntest::ChildEnd end = CommitKilledAtStep(set, step);
        ASSERT_TRUE(end.ExitedWith(0) || end.KilledBy(SIGKILL)) << "step " << step << ": " << end;
        const bool ended = end.ExitedWith(0);
        ASSERT_EQ(CommitKilledAtStep(untouched, step).kind, end.kind) << "step " << step;
        for (const QString& name : FolderFiles(set.Folder())) {
            const QString path = QDir(set.Folder()).filePath(name);
            const QByteArray bytes = ReadBack(path);
            const QFile::Permissions permissions = QFile::permissions(path);
            ASSERT_TRUE(QFile::remove(path));
            WriteFile(path, bytes);
            QFile::setPermissions(path, permissions);
        }

        const FileSetRecovery rewritten = FinishInterruptedFileSet(set.Owner());
        const FileSetRecovery kept = FinishInterruptedFileSet(untouched.Owner());

        EXPECT_EQ(rewritten.outcome, kept.outcome) << "step " << step;
        EXPECT_EQ(set.Generation(), untouched.Generation()) << "step " << step;
        EXPECT_FALSE(QFile::exists(rewritten.journal)) << "step " << step;
        if (ended)
            break;
    }
}

// Another program writes a set of the same owner: the second set cannot
// begin its journal and says the owner is busy, not that a file exists.
TEST(AtomicFileSetJournal, ASecondSetOfTheSameOwnerIsToldTheOwnerIsBusy)
{
    Generations set(2);
    AtomicFileSet first(set.Owner());
    ASSERT_TRUE(first.Add(set.Path(0), "first"));
    AtomicFileSet second(set.Owner());
    EXPECT_FALSE(second.Add(set.Path(0), "second"));
    EXPECT_EQ(second.FailureCode(), EBUSY);
    EXPECT_TRUE(first.Add(set.Path(1), "first") && first.Commit());
    EXPECT_EQ(ReadBack(set.Path(0)), "first");
}

} // namespace
} // namespace platform
