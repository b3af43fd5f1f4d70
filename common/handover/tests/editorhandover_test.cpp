/*
 * Exercises the hand-over functions on real files: one round trip, the refusal of line breaks,
 * removal, and a link in place of the file.
 */
#include "EditorHandOver.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Each test gets its own new folder, deleted afterwards with its content, so no hand-over leaks
// into the next test.
class EditorHandOverTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
};

TEST_F(EditorHandOverTest, ValuesComeBackOnceAndTheFileIsTheOwnersAlone)
{
    ASSERT_TRUE(WriteEditorHandOver(folder.path(), {QStringLiteral("data/dlazby.mdb"), QStringLiteral("tex/a b")}));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(EditorHandOverPath(folder.path())).constData(), &info), 0);
    // The mask drops the file type, which st_mode holds beside the rights.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const auto values = TakeEditorHandOver(folder.path());
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->database, QStringLiteral("data/dlazby.mdb"));
    EXPECT_EQ(values->textureDir, QStringLiteral("tex/a b"));
    EXPECT_FALSE(TakeEditorHandOver(folder.path()).has_value());
}

TEST_F(EditorHandOverTest, AValueWithALineBreakIsRefusedAndLeavesNoHandOver)
{
    // An earlier hand-over is put in place first, so the last check shows that a refused write
    // removes it too.
    ASSERT_TRUE(WriteEditorHandOver(folder.path(), {QStringLiteral("old.mdb"), QString()}));
    EXPECT_FALSE(WriteEditorHandOver(folder.path(), {QStringLiteral("/x.mdb\n[Startup]"), QString()}));
    EXPECT_FALSE(QFile::exists(EditorHandOverPath(folder.path())));
}

TEST_F(EditorHandOverTest, RemovingReplacesAnEarlierHandOver)
{
    ASSERT_TRUE(WriteEditorHandOver(folder.path(), {QStringLiteral("/a.mdb"), QStringLiteral("/t")}));
    EXPECT_TRUE(RemoveEditorHandOver(folder.path()));
    EXPECT_FALSE(TakeEditorHandOver(folder.path()).has_value());
    // Removing when nothing is there still counts as success.
    EXPECT_TRUE(RemoveEditorHandOver(folder.path()));
}

TEST_F(EditorHandOverTest, ALinkInItsPlaceIsNotRead)
{
    QFile target(folder.filePath(QStringLiteral("elsewhere.ini")));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    // The content is valid and the file is the user's own, so only the link can be the reason for
    // the refusal.
    target.write("[Startup]\nDatabase=/secret.mdb\n");
    target.close();
    ASSERT_TRUE(QFile::link(target.fileName(), EditorHandOverPath(folder.path())));
    EXPECT_FALSE(TakeEditorHandOver(folder.path()).has_value());
    // Only the link was deleted.
    EXPECT_TRUE(QFile::exists(target.fileName()));
}

} // namespace
