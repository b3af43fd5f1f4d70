#include "files/AtomicFileSet.h"
#include "files/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    {"FolderInTheTargetsPlace", QStringLiteral("plan_dir.xml"), false},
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

} // namespace
} // namespace platform
