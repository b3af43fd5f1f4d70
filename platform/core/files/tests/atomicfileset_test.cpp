#include "files/AtomicFileSet.h"
#include "files/AtomicWrite.h"
#include "files/DiskSteps.h"
#include "files/FileMadeAside.h"

#include "NonRegularFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string>

namespace platform {
namespace {

QByteArray ContentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList FilesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// 256 bytes: one more than a file name may have.
const QString kTooLongName = QString(126, QChar(u'ř')) + QStringLiteral(".xml");
// 255 bytes: the longest file name.
const QString kLongestName = QString(125, QChar(u'ř')) + QStringLiteral("a.xml");

TEST(AtomicFileSetTest, CommitsEveryFileOrLeavesEveryTargetAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("plan.xml"), "old plan"));
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("plan_A.xml"), "old A"));

    AtomicFileSet whole;
    ASSERT_TRUE(whole.Add(dir.filePath("plan_A.xml"), "new A"));
    ASSERT_TRUE(whole.Add(dir.filePath("plan_B.xml"), "new B"));
    // Nothing is replaced before Commit.
    EXPECT_EQ(ContentOf(dir.filePath("plan_A.xml")), "old A");
    EXPECT_FALSE(QFile::exists(dir.filePath("plan_B.xml")));
    ASSERT_TRUE(whole.Add(dir.filePath("plan.xml"), "new plan"));
    ASSERT_TRUE(whole.Commit());
    EXPECT_EQ(ContentOf(dir.filePath("plan.xml")), "new plan");
    EXPECT_EQ(ContentOf(dir.filePath("plan_A.xml")), "new A");
    EXPECT_EQ(ContentOf(dir.filePath("plan_B.xml")), "new B");
    EXPECT_EQ(FilesIn(dir), QStringList({"plan.xml", "plan_A.xml", "plan_B.xml"}));
}

struct FailureCase
{
    const char* name;
    QString failingName; // the file that cannot be written, added between the others
    bool failsWhenAdded;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class AtomicFileSetFailure : public testing::TestWithParam<FailureCase>
{
};

const FailureCase kFailureCases[] = {
    // The temporary name fits, the target's does not.
    {"NameBeyond255Bytes", kTooLongName, false},
    {"FolderInTheTargetsPlace", QStringLiteral("plan_dir.xml"), true},
    {"MissingFolder", QStringLiteral("none/plan_C.xml"), true},
};

TEST_P(AtomicFileSetFailure, LeavesEveryOldFileAndNoNewOneAndNamesTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("plan_dir.xml"));
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("plan.xml"), "old plan"));
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("plan_A.xml"), "old A"));
    const QStringList before = FilesIn(dir);
    const QString failing = dir.filePath(GetParam().failingName);

    AtomicFileSet set;
    ASSERT_TRUE(set.Add(dir.filePath("plan_A.xml"), "new A"));
    ASSERT_TRUE(set.Add(dir.filePath("plan_B.xml"), "new B"));
    EXPECT_EQ(set.Add(failing, "new C"), !GetParam().failsWhenAdded);
    set.Add(dir.filePath("plan.xml"), "new plan");
    EXPECT_FALSE(set.Commit());

    EXPECT_EQ(set.FailedPath(), failing);
    EXPECT_FALSE(set.FailureReason().isEmpty());
    EXPECT_EQ(ContentOf(dir.filePath("plan.xml")), "old plan");
    EXPECT_EQ(ContentOf(dir.filePath("plan_A.xml")), "old A");
    EXPECT_EQ(FilesIn(dir), before) << "no new file, no temporary file";
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileSetFailure, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file whose folder went away after it was written cannot be renamed into
// place, after two targets already were.
TEST(AtomicFileSetTest, ARenameThatFailsPutsBackTheTargetsAlreadyReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("plan_A.xml"), "old A"));

    AtomicFileSet set;
    ASSERT_TRUE(set.Add(dir.filePath("plan_A.xml"), "new A"));
    ASSERT_TRUE(set.Add(dir.filePath("plan_B.xml"), "new B"));
    ASSERT_TRUE(set.Add(dir.filePath("sub/plan.xml"), "new plan"));
    ASSERT_TRUE(QDir(dir.path()).rename("sub", "moved"));
    EXPECT_FALSE(set.Commit());

    EXPECT_EQ(set.FailedPath(), dir.filePath("sub/plan.xml"));
    EXPECT_EQ(ContentOf(dir.filePath("plan_A.xml")), "old A");
    EXPECT_EQ(FilesIn(dir), QStringList{"plan_A.xml"});
}

TEST(AtomicFileSetTest, ASetDroppedWithoutCommitLeavesNothing)
{
    QTemporaryDir dir;
    {
        AtomicFileSet set;
        ASSERT_TRUE(set.Add(dir.filePath("plan.xml"), "new plan"));
    }
    EXPECT_TRUE(FilesIn(dir).isEmpty());
}

// The temporary name of the longest file name is shortened to fit.
TEST(AtomicFileSetTest, TheLongestFileNameIsWritten)
{
    QTemporaryDir dir;
    ASSERT_EQ(QFile::encodeName(kLongestName).size(), 255);
    EXPECT_LE(QFile::encodeName(AtomicWriteTemporaryPrefix(kLongestName)).size() + 6, 255);
    QString error;
    ASSERT_TRUE(WriteFileAtomically(dir.filePath(kLongestName), "whole", &error)) << error.toStdString();
    EXPECT_EQ(ContentOf(dir.filePath(kLongestName)), "whole");
    EXPECT_EQ(FilesIn(dir), QStringList{kLongestName});
}

// A target that is a symbolic link: the file it names gets the content, and
// the link stays a link; alone and in a set.
TEST(AtomicFileSetTest, ALinkIsWrittenThroughAndStaysALink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("real/plan.xml"), "old plan"));
    ASSERT_TRUE(QFile::link("real/plan.xml", dir.filePath("plan.xml")));
    ASSERT_TRUE(QFile::link(dir.filePath("real/alone.ini"), dir.filePath("alone.ini")));

    AtomicFileSet set(dir.filePath("plan.xml"));
    ASSERT_TRUE(set.Add(dir.filePath("plan.xml"), "new plan"));
    ASSERT_TRUE(set.Add(dir.filePath("plan_A.xml"), "new A"));
    ASSERT_TRUE(set.Commit());
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("alone.ini"), "written"));

    EXPECT_TRUE(QFileInfo(dir.filePath("plan.xml")).isSymLink());
    EXPECT_EQ(ContentOf(dir.filePath("real/plan.xml")), "new plan");
    EXPECT_TRUE(QFileInfo(dir.filePath("alone.ini")).isSymLink());
    EXPECT_EQ(ContentOf(dir.filePath("real/alone.ini")), "written");
    EXPECT_EQ(FilesIn(dir), QStringList({"alone.ini", "plan.xml", "plan_A.xml"}));
}

TEST(AtomicFileSetTest, ARemovedFileGoesWithTheCommitAndOnlyAFileGoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("plan_Old.xml"), "old pattern"));
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("elsewhere.xml"), "mine"));
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere.xml"), dir.filePath("plan_Link.xml")));

    AtomicFileSet set(dir.filePath("plan.xml"));
    ASSERT_TRUE(set.Add(dir.filePath("plan.xml"), "plan"));
    ASSERT_TRUE(set.Add(dir.filePath("plan_New.xml"), "new pattern"));
    ASSERT_TRUE(set.Remove(dir.filePath("plan_Old.xml")));
    ASSERT_TRUE(set.Remove(dir.filePath("plan_Link.xml")));
    ASSERT_TRUE(set.Remove(dir.filePath("plan_Never.xml")));
    ASSERT_TRUE(set.Commit());

    EXPECT_EQ(FilesIn(dir), QStringList({"elsewhere.xml", "plan.xml", "plan_Link.xml", "plan_New.xml"}));
    EXPECT_EQ(ContentOf(dir.filePath("elsewhere.xml")), "mine");
}

// More files than the set keeps open: an import's pictures.
TEST(AtomicFileSetTest, ASetOfHundredsOfFilesCommitsWhole)
{
    QTemporaryDir dir;
    AtomicFileSet set(dir.filePath("catalogue.mdb"));
    QStringList expected;
    for (int i = 0; i < 300; ++i) {
        const QString name = QStringLiteral("p%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        if (i % 2 == 0) {
            ASSERT_TRUE(WriteFileAtomically(dir.filePath(name), "old"));
        }
        ASSERT_TRUE(set.Add(dir.filePath(name), name.toUtf8())) << set.FailureReason().toStdString();
        expected << name;
    }
    ASSERT_TRUE(set.Commit()) << set.FailureReason().toStdString();
    EXPECT_EQ(FilesIn(dir), expected);
    EXPECT_EQ(ContentOf(dir.filePath("p123.jpg")), "p123.jpg");
}

// A file added twice takes the later content.
// An import writes pictures into far more folders than a process may hold
// open at once: the set holds a few and opens the others again when it
// needs them.
TEST(AtomicFileSetTest, ASetAcrossHundredsOfFoldersCommitsWhole)
{
    QTemporaryDir dir;
    AtomicFileSet set(dir.filePath("catalogue.db"));
    for (int i = 0; i < 300; ++i) {
        const QString folder = dir.filePath(QStringLiteral("s%1").arg(i));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(WriteFileAtomically(folder + QStringLiteral("/tile.jpg"), "old"));
        ASSERT_TRUE(set.Add(folder + QStringLiteral("/tile.jpg"), "new " + QByteArray::number(i)));
    }
    ASSERT_TRUE(set.Commit()) << set.FailedPath().toStdString() << ' ' << set.FailureCode();
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(ContentOf(dir.filePath(QStringLiteral("s%1/tile.jpg").arg(i))), "new " + QByteArray::number(i));
}

TEST(AtomicFileSetTest, TheLaterContentOfAFileAddedTwiceWins)
{
    QTemporaryDir dir;
    AtomicFileSet set(dir.filePath("plan.xml"));
    ASSERT_TRUE(set.Add(dir.filePath("plan_A.xml"), "first"));
    ASSERT_TRUE(set.Add(dir.filePath("plan.xml"), "plan"));
    ASSERT_TRUE(set.Add(dir.filePath("plan_A.xml"), "second"));
    ASSERT_TRUE(set.Commit());
    EXPECT_EQ(ContentOf(dir.filePath("plan_A.xml")), "second");
    EXPECT_EQ(FilesIn(dir), QStringList({"plan.xml", "plan_A.xml"}));
}

// A drawing of several megabytes, as another writer made it aside: copied
// piece by piece, it replaces the old one whole.
TEST(AtomicFileSetTest, ACopyOfAFileLargerThanAPieceReplacesTheTargetWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("drawing.dxf"), "old drawing"));
    QByteArray drawing;
    for (int i = 0; drawing.size() < 3 * (1 << 20) + 17; ++i)
        drawing += QByteArray::number(i) + '\n';
    QBuffer source(&drawing);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    AtomicFileSet set;
    ASSERT_TRUE(set.AddCopy(dir.filePath("drawing.dxf"), source));
    EXPECT_EQ(ContentOf(dir.filePath("drawing.dxf")), "old drawing");
    ASSERT_TRUE(set.Commit());
    EXPECT_EQ(ContentOf(dir.filePath("drawing.dxf")), drawing);
    EXPECT_EQ(FilesIn(dir), QStringList({"drawing.dxf"}));
}

// A source that stops reading partway (a disk error in the file made
// aside): the set fails with a disk error and the old file stays.
class FailingAfter : public QBuffer
{
public:
    FailingAfter(QByteArray* bytes, qint64 readable) : QBuffer(bytes), m_readable(readable) {}

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        return pos() >= m_readable ? -1 : QBuffer::readData(data, std::min(maxSize, m_readable - pos()));
    }

private:
    qint64 m_readable;
};

TEST(AtomicFileSetTest, ACopyWhoseSourceFailsPartwayFailsTheSetAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("drawing.dxf"), "old drawing"));
    QByteArray drawing(2 * (1 << 20), 'x');
    FailingAfter source(&drawing, (1 << 20) + 5);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    AtomicFileSet set;
    EXPECT_FALSE(set.AddCopy(dir.filePath("drawing.dxf"), source));
    EXPECT_EQ(set.FailureCode(), EIO);
    EXPECT_FALSE(set.Commit());
    EXPECT_EQ(ContentOf(dir.filePath("drawing.dxf")), "old drawing");
    EXPECT_EQ(FilesIn(dir), QStringList({"drawing.dxf"}));
}

struct StreamedCase
{
    const char* name;
    int pieces;        // writes of 100,003 bytes each, over several megabytes
    int refusedWrite;  // the disk step (a write) that fails with ENOSPC; 0: none
    bool givenUp;      // the maker answers false after its writes
    int failure;       // the set's failure; 0: it commits
    int writeSteps;    // the disk's write steps the file took
};

void PrintTo(const StreamedCase& c, std::ostream* os) { *os << c.name; }

class StreamedAdd : public testing::TestWithParam<StreamedCase> {};

int g_writeSteps = 0;
int g_refusedWrite = 0;

int CountingWrites(DiskStep step)
{
    if (step != DiskStep::Write)
        return 0;
    return ++g_writeSteps == g_refusedWrite ? ENOSPC : 0;
}

// A file made as it is written: the set's temporary file gets each
// megabyte as it comes (a write step each, one sync at the end), and a
// maker that gives up or a write that fails leaves the old file alone.
TEST_P(StreamedAdd, WritesTheFileAsItIsMadeOrLeavesTheOldOne)
{
    const StreamedCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("projekt.xml");
    ASSERT_TRUE(WriteFileAtomically(path, "old project"));
    QByteArray made;
    g_writeSteps = 0;
    g_refusedWrite = c.refusedWrite;
    SetDiskStepObserver(CountingWrites);
    AtomicFileSet set;
    const bool added = set.AddStreamed(path, [&c, &made](FileSetStream& stream) {
        for (int i = 0; i < c.pieces; ++i) {
            const QByteArray piece = QByteArray::number(i).rightJustified(100'003, char('a' + i % 26));
            made += piece;
            if (!stream.write(piece))
                return false;
        }
        return !c.givenUp;
    });
    const bool committed = added && set.Commit();
    SetDiskStepObserver(nullptr);

    EXPECT_EQ(committed, c.failure == 0);
    EXPECT_EQ(set.FailureCode(), c.failure);
    EXPECT_EQ(ContentOf(path), c.failure == 0 ? made : QByteArray("old project"));
    EXPECT_EQ(FilesIn(dir), QStringList({"projekt.xml"}));
    EXPECT_EQ(g_writeSteps, c.writeSteps);
}

INSTANTIATE_TEST_SUITE_P(AtomicFileSetTest, StreamedAdd,
                         testing::Values(StreamedCase{"Nothing", 0, 0, false, 0, 1},
                                         StreamedCase{"UnderAPiece", 3, 0, false, 0, 1},
                                         StreamedCase{"SeveralPieces", 35, 0, false, 0, 4},
                                         StreamedCase{"GivenUp", 35, 0, true, ECANCELED, 3},
                                         StreamedCase{"DiskFullInTheSecondPiece", 35, 2, false, ENOSPC, 2},
                                         StreamedCase{"DiskFullAtTheEnd", 35, 4, false, ENOSPC, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a folder received from someone else may hold where a save or an
// export writes: every kind of file that is not a regular one.
struct NotRegularTargetCase {
    const char* name;
    quarntest::NonRegularFile made;
    // What the target names once its links are followed, and what lies in
    // its place itself.
    FileKind named;
    FileKind inPlace;
};

void PrintTo(const NotRegularTargetCase& c, std::ostream* os) { *os << c.name; }

const NotRegularTargetCase kNotRegularTargets[] = {
    {"PipeNobodyReads", quarntest::NonRegularFile::Pipe, FileKind::Pipe, FileKind::Pipe},
    {"LinkToDevZero", quarntest::NonRegularFile::LinkToDevZero, FileKind::Device, FileKind::Link},
    {"Socket", quarntest::NonRegularFile::Socket, FileKind::Socket, FileKind::Socket},
    {"Folder", quarntest::NonRegularFile::Folder, FileKind::Folder, FileKind::Folder},
};

// Where the thing lies: the only file of a set without an owner (an
// export, a picture), a pattern file among a project's files, a target
// that turned into it after its content was staged, the target of a file a
// library writes aside (a drawing, a workbook, a printout), a regular
// target that turned into it between the commit's look at it and the
// second name that keeps its old content.
enum class TargetPlace { Alone, AmongTheProjectsFiles, AfterStaging, MadeAside, BeforeItsSecondName };

const char* PlaceName(TargetPlace place)
{
    switch (place) {
    case TargetPlace::Alone: return "Alone";
    case TargetPlace::AmongTheProjectsFiles: return "AmongTheProjectsFiles";
    case TargetPlace::AfterStaging: return "AfterStaging";
    case TargetPlace::MadeAside: return "MadeAside";
    case TargetPlace::BeforeItsSecondName: return "BeforeItsSecondName";
    }
    return "";
}

void PrintTo(TargetPlace place, std::ostream* os) { *os << PlaceName(place); }

// The thing that takes a target's place at the second second name the
// commit makes (the first is plan_A.xml's, the second plan_B.xml's).
QString g_swappedTarget;
quarntest::NonRegularFile g_swappedIn = quarntest::NonRegularFile::Pipe;
int g_links = 0;

int SwapAtTheSecondLink(DiskStep step)
{
    if (step == DiskStep::Link && ++g_links == 2) {
        QFile::remove(g_swappedTarget);
        quarntest::MakeNonRegularFile(g_swappedIn, g_swappedTarget);
    }
    return 0;
}

class NotRegularTarget : public testing::TestWithParam<std::tuple<NotRegularTargetCase, TargetPlace>>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(WriteFileAtomically(Path("plan.xml"), "old plan"));
        ASSERT_TRUE(WriteFileAtomically(Path("plan_A.xml"), "old A"));
        if (Place() == TargetPlace::BeforeItsSecondName) {
            ASSERT_TRUE(WriteFileAtomically(Path("plan_B.xml"), "old B"));
        } else if (Place() != TargetPlace::AfterStaging) {
            ASSERT_TRUE(quarntest::MakeNonRegularFile(Case().made, Path("plan_B.xml")));
        }
    }
    const NotRegularTargetCase& Case() const { return std::get<0>(GetParam()); }
    TargetPlace Place() const { return std::get<1>(GetParam()); }
    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QStringList Entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    }

    // What the write answered: the failed path and kind, or "written".
    std::string Write()
    {
        const QString thing = Path("plan_B.xml");
        if (Place() == TargetPlace::MadeAside) {
            const FileMadeAside aside(thing);
            return aside.Path().isEmpty() ? Refused(thing, aside.FailureCode(), aside.FailedKind()) : "written";
        }
        if (Place() == TargetPlace::Alone) {
            AtomicFileSet set;
            const bool written = set.Add(thing, "new B") && set.Commit();
            return written ? "written" : Refused(set.FailedPath(), set.FailureCode(), set.FailedKind());
        }
        AtomicFileSet set(Path("plan.xml"));
        bool written = set.Add(Path("plan_A.xml"), "new A");
        if (Place() == TargetPlace::AfterStaging) {
            written = written && set.Add(thing, "new B") && quarntest::MakeNonRegularFile(Case().made, thing);
        } else {
            written = written && set.Add(thing, "new B");
        }
        if (Place() == TargetPlace::BeforeItsSecondName) {
            g_swappedTarget = thing;
            g_swappedIn = Case().made;
            g_links = 0;
            SetDiskStepObserver(SwapAtTheSecondLink);
        }
        written = written && set.Add(Path("plan.xml"), "new plan") && set.Commit();
        SetDiskStepObserver(nullptr);
        return written ? "written" : Refused(set.FailedPath(), set.FailureCode(), set.FailedKind());
    }
    static std::string Refused(const QString& path, int code, FileKind kind)
    {
        return QFileInfo(path).fileName().toStdString() + (code != 0 ? " refused as " : " without a code as ")
               + std::to_string(int(kind));
    }

private:
    QTemporaryDir m_dir;
};

// A save or an export never waits on what lies in a target's place, and
// never replaces anything but a regular file: it is refused, naming the
// file and its kind, before anything is written; every other target stays
// as it was and nothing is left beside them.
TEST_P(NotRegularTarget, IsRefusedWithItsKindAndNothingWritten)
{
    const bool swapped = Place() == TargetPlace::AfterStaging || Place() == TargetPlace::BeforeItsSecondName;
    const FileKind expected = swapped ? Case().inPlace : Case().named;
    const std::optional<std::string> answer = quarntest::RunWithWatchdog([this] { return Write(); });
    ASSERT_TRUE(answer) << "the write did not end";
    EXPECT_EQ(*answer, "plan_B.xml refused as " + std::to_string(int(expected)));
    EXPECT_EQ(ContentOf(Path("plan.xml")), "old plan");
    EXPECT_EQ(ContentOf(Path("plan_A.xml")), "old A");
    EXPECT_EQ(Entries(), QStringList({"plan.xml", "plan_A.xml", "plan_B.xml"})) << "nothing left beside";
    EXPECT_EQ(KindInPlace(Path("plan_B.xml")), Case().inPlace) << "the thing itself is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotRegularTarget,
    testing::Combine(testing::ValuesIn(kNotRegularTargets),
                     testing::Values(TargetPlace::Alone, TargetPlace::AmongTheProjectsFiles, TargetPlace::AfterStaging,
                                     TargetPlace::MadeAside, TargetPlace::BeforeItsSecondName)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + PlaceName(std::get<1>(info.param));
    });

} // namespace
} // namespace platform
