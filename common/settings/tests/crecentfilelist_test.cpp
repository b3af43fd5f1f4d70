/*
 * Checks that the recent file list holds at most four distinct paths, newest first, and that
 * adding or removing one reaches the QSettings store at once, where a new list reads it.
 */
#include "CRecentFileList.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

class RecentFileListTest : public ::testing::Test
{
protected:
    // Drops the stored group first, so paths left by an earlier run cannot enter the list.
    void SetUp() override { Stored().remove(QStringLiteral("Recent File List")); }
    static QSettings Stored()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vyomira"),
                         QStringLiteral("QUARN"));
    }
};

TEST_F(RecentFileListTest, KeepsFourPathsMostRecentFirstWithoutRepeats)
{
    CRecentFileList list;
    EXPECT_TRUE(list.First().isEmpty());
    for (const char* path : {"/p/a.xml", "/p/b.xml", "/p/c.xml", "/p/d.xml", "/p/b.xml", "/p/e.xml"})
        list.Add(QString::fromLatin1(path));

    // Adding b again moves it to the front, giving b, d, c, a; e then pushes out a.
    const QStringList expected{"/p/e.xml", "/p/b.xml", "/p/d.xml", "/p/c.xml"};
    EXPECT_EQ(list.Files(), expected);
    EXPECT_EQ(CRecentFileList().Files(), expected);
    EXPECT_EQ(Stored().value(QStringLiteral("Recent File List/File1")).toString(), QStringLiteral("/p/e.xml"));

    list.Remove(QStringLiteral("/p/e.xml"));
    EXPECT_EQ(CRecentFileList().First(), QStringLiteral("/p/b.xml"));
    EXPECT_FALSE(Stored().contains(QStringLiteral("Recent File List/File4")));
}

} // namespace
