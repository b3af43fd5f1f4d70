/*
 * Tests the write check and the recursive folder delete on real files. FolderFixture gives each
 * test a temporary folder of its own, with helpers to create files in it and to ask what is left;
 * FileLock supplies files that resist writing and deletion. The tree cases compare the returned
 * code with what remains on disk, and the later tests guard what must survive: targets of links,
 * paths that are no folder, the home folder and the root.
 */
#include "text/FileHelpers.h"

#include "FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class FolderFixture : public ::testing::Test {
protected:
    QString Path(const QString& relative) const { return m_dir.path() + u'/' + relative; }

    // Creates missing parent folders too. A failed ASSERT here leaves only this helper, and the
    // test itself goes on.
    void Put(const QString& relative) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(relative)).path()));
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // A link counts even when its target is gone.
    bool Exists(const QString& relative) const
    {
        // exists() follows a link and is false for a dangling one, hence the second question.
        return QFileInfo::exists(Path(relative)) || QFileInfo(Path(relative)).isSymLink();
    }

    // Removed with the fixture after the test body, so a lock held in the body is already released
    // by then.
    QTemporaryDir m_dir;
};

using CanWriteFileTest = FolderFixture;

TEST_F(CanWriteFileTest, OnlyAnExistingWritableFile)
{
    Put(QStringLiteral("plan.xml"));
    EXPECT_TRUE(CanWriteFile(Path(QStringLiteral("plan.xml"))));
    // The same file with a backslash before its name must be found as well.
    EXPECT_TRUE(CanWriteFile(m_dir.path() + QStringLiteral("\\plan.xml")));
    EXPECT_FALSE(CanWriteFile(Path(QStringLiteral("none.xml"))));
    EXPECT_FALSE(Exists(QStringLiteral("none.xml"))); // never created
    EXPECT_FALSE(CanWriteFile(m_dir.path()));
    EXPECT_FALSE(CanWriteFile(QString()));
}

TEST_F(CanWriteFileTest, ReadOnlyFileCannotBeWritten)
{
    // In a subfolder, since the lock may take write permission from the folder that holds the
    // file.
    Put(QStringLiteral("locked/plan.xml"));
    FileLock lock(Path(QStringLiteral("locked/plan.xml")));
    ASSERT_TRUE(lock.Locked());
    EXPECT_FALSE(CanWriteFile(Path(QStringLiteral("locked/plan.xml"))));
}

// What a folder tree holds before the delete, and what must remain after it.
struct TreeCase {
    // Also the name of the generated test, so it may hold only letters, digits and underscores.
    const char* name;
    // Relative to the temporary folder; a trailing slash stands for an empty folder.
    std::vector<const char*> files;
    const char* lockedFile; // a file that cannot be deleted, or null
    int result;
    std::vector<const char*> remaining;
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

// In the locked case a.txt and sub/b.txt must go although keep/locked.txt stays and the result is
// -1. A folder that was never there counts as deleted and gives 0.
const TreeCase kTreeCases[] = {
    {"OnlyFiles", {"t/a.txt", "t/b.txt"}, nullptr, 0, {}},
    {"NestedFolders", {"t/a.txt", "t/sub/b.txt", "t/sub/deeper/c.txt"}, nullptr, 0, {}},
    {"EmptyFolder", {"t/"}, nullptr, 0, {}},
    {"OneFileCannotBeDeleted", {"t/a.txt", "t/sub/b.txt", "t/keep/locked.txt"}, "t/keep/locked.txt", -1,
     {"t", "t/keep/locked.txt"}},
    {"MissingFolderIsGone", {}, nullptr, 0, {}},
};

// FolderFixture is already a gtest Test, so only the parameter interface is added.
class DeleteFolderTreeTest : public FolderFixture, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(DeleteFolderTreeTest, ReturnsZeroExactlyWhenTheFolderIsGone)
{
    const TreeCase& c = GetParam();
    for (const char* file : c.files) {
        const QString relative = QString::fromUtf8(file);
        if (relative.endsWith(u'/'))
            ASSERT_TRUE(QDir().mkpath(Path(relative)));
        else
            Put(relative);
    }
    // Lives to the end of the test, so the checks below run while the file is still locked; null
    // when the case locks nothing.
    std::unique_ptr<FileLock> lock;
    if (c.lockedFile) {
        lock = std::make_unique<FileLock>(Path(QString::fromUtf8(c.lockedFile)));
        ASSERT_TRUE(lock->Locked());
    }
    EXPECT_EQ(DeleteFolderTree(Path(QStringLiteral("t"))), c.result);
    // Each file remains only when it could not be deleted: the others went
    // even after the failure.
    for (const char* file : c.files) {
        const QString relative = QString::fromUtf8(file);
        // An empty folder is no file to look for; the check on "t" at the end covers it.
        if (relative.endsWith(u'/'))
            continue;
        const bool remains = std::find_if(c.remaining.begin(), c.remaining.end(), [&](const char* r) {
                                 return relative == QString::fromUtf8(r);
                             }) != c.remaining.end();
        EXPECT_EQ(Exists(relative), remains) << file;
    }
    EXPECT_EQ(Exists(QStringLiteral("t")), c.result != 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteFolderTreeTest, ::testing::ValuesIn(kTreeCases),
                         [](const auto& info) { return std::string(info.param.name); });

using DeleteFolderTreeLinkTest = FolderFixture;

// Following either link would delete precious.txt, which lies outside the tree.
TEST_F(DeleteFolderTreeLinkTest, LinksInsideAreRemovedNotFollowed)
{
    Put(QStringLiteral("outside/precious.txt"));
    Put(QStringLiteral("t/a.txt"));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("outside")), Path(QStringLiteral("t/folderLink"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("outside/precious.txt")), Path(QStringLiteral("t/fileLink"))));
    EXPECT_EQ(DeleteFolderTree(Path(QStringLiteral("t"))), 0);
    EXPECT_FALSE(Exists(QStringLiteral("t")));
    EXPECT_TRUE(Exists(QStringLiteral("outside/precious.txt")));
}

TEST_F(DeleteFolderTreeLinkTest, PathThatIsALinkOrAFileIsRefused)
{
    Put(QStringLiteral("outside/precious.txt"));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("outside")), Path(QStringLiteral("link"))));
    // Refused although the link leads to a real folder; both the link and its target stay.
    EXPECT_EQ(DeleteFolderTree(Path(QStringLiteral("link"))), -1);
    EXPECT_EQ(DeleteFolderTree(Path(QStringLiteral("outside/precious.txt"))), -1);
    EXPECT_TRUE(Exists(QStringLiteral("link")));
    EXPECT_TRUE(Exists(QStringLiteral("outside/precious.txt")));
}

TEST_F(DeleteFolderTreeLinkTest, BackslashPathIsTheSameFolder)
{
    Put(QStringLiteral("t/sub/a.txt"));
    EXPECT_EQ(DeleteFolderTree(m_dir.path() + QStringLiteral("\\t")), 0);
    EXPECT_FALSE(Exists(QStringLiteral("t")));
}

// The test process has a home folder of its own, so refusing it is safe to
// try; the root itself is only ever given to the check.
TEST(DeleteFolderTreeRefusalTest, EmptyPathRootAndHomeAreRefused)
{
    const QString home = QDir::homePath();
    // Stands for the contents of the home folder: had either spelling of the path been deleted, it
    // would be gone.
    QFile marker(home + QStringLiteral("/marker"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_EQ(DeleteFolderTree(home), -1);
    EXPECT_EQ(DeleteFolderTree(home + u'/'), -1);
    EXPECT_TRUE(marker.exists());
    EXPECT_EQ(DeleteFolderTree(QString()), -1);

    // Different spellings of a root: empty, repeated slashes, a path that leads back up
    // ("/tmp/.."), and drive roots with either slash.
    for (const char* root : {"", "/", "//", "/.", "/tmp/..", "C:\\", "c:/", "\\"})
        EXPECT_TRUE(platform::IsRootOrHomeFolder(QString::fromUtf8(root))) << root;
    EXPECT_TRUE(platform::IsRootOrHomeFolder(home + QStringLiteral("/.")));
    // Only the home folder itself is refused; a folder below it may be deleted.
    EXPECT_FALSE(platform::IsRootOrHomeFolder(home + QStringLiteral("/sub")));
    EXPECT_FALSE(platform::IsRootOrHomeFolder(QStringLiteral("/tmp")));
}

} // namespace
