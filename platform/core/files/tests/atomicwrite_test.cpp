#include "files/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    const QString path = dir.path() + QStringLiteral("\\out.csv");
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

TEST(AtomicWriteTest, MissingFolderFailsWithAReason)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(WriteFileAtomically(dir.path() + QStringLiteral("/none/out.csv"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace platform
