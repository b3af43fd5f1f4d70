#include "files/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(AtomicWriteTest, WritesTheWholeContentAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/out.csv");
    ASSERT_TRUE(WriteFileAtomically(path, "a;b\r\n"));
    EXPECT_EQ(ReadAll(dir.path() + QStringLiteral("/out.csv")), "a;b\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.csv")});
}

// The old file is replaced by a rename, not overwritten: a second name of
// the old file (a hard link) still shows the old content.
TEST(AtomicWriteTest, ReplacesTheOldFileByRenaming)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/quarn.ini");
    const QString alias = dir.path() + QStringLiteral("/alias");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(alias).constData()), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(ReadAll(alias), "old");
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a save killed between creating and renaming its temporary file leaves,
// beside what is not the writer's to remove: a temporary file another writer
// still holds locked, one of another target, and names that only look alike.
TEST(AtomicWriteTest, RemovesOnlyTheTemporaryFilesOfTheTargetThatNoWriterHolds)
{
    QTemporaryDir dir;
    const QStringList kept = {"out.csv.quarn-save-Held01", "other.csv.quarn-save-a1b2c3",
                              "out.csv.quarn-save-a1b2c34", "out.csv.quarn-save-a1.b2c", "out.csv.tmp", "out.csv~"};
    const QStringList abandoned = {"out.csv.quarn-save-a1b2c3", "out.csv.quarn-save-ZZZZZZ"};
    for (const QString& name : kept + abandoned)
        ASSERT_TRUE(WriteAll(dir.filePath(name), "partial"));
    const int held = ::open(QFile::encodeName(dir.filePath(kept.front())).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomically(dir.filePath("out.csv"), "whole"));
    ::close(held);

    QStringList expected = kept;
    expected.append("out.csv");
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    EXPECT_EQ(ReadAll(dir.filePath("out.csv")), "whole");
}

TEST(AtomicWriteTest, KeepsThePermissionsOfTheFileItReplaces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.xml");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(AtomicWriteTest, MissingFolderFailsWithAReason)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(WriteFileAtomically(dir.path() + QStringLiteral("/none/out.csv"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace platform
