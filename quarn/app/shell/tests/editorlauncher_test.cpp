/*
 * Drives StartCatalogueEditor against temporary editor and runtime folders, with a launcher that
 * records starts and UI services that record messages. A test fills in the launch fields it needs,
 * usually puts a file in the editor's place, and calls Start(). It then looks at what was left
 * behind: recorded launches, the hand-over in the runtime folder, message 127. The string table
 * comes from the resource bundle and is installed for the length of each test.
 */
#include "EditorLauncher.h"

#include "EditorHandOver.h"
#include "ShellTestSupport.h"
#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"
#include "ui/RecordingProcessLauncher.h"
#include "ui/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class EditorLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // load() wants the folder and the base name apart, so the file name is cut off the
        // bundle's path. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(bundle.load(QStringLiteral("QuarnRes"), QFileInfo(BuildBundlePath()).path()));
        platform::InstallStringTable(&bundle.strings());
        launch.editorFolder = editorFolder.path();
        launch.textureDir = QStringLiteral("data/textures");
    }
    // The installed table lives inside the bundle member, so the global pointer is cleared here,
    // before the fixture's members are destroyed.
    void TearDown() override { platform::InstallStringTable(nullptr); }

    void PutEditor(QFile::Permissions permissions)
    {
        QFile editor(EditorPath());
        ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
        editor.write("#!/bin/sh\n");
        editor.close();
        // Setting the mode explicitly replaces the one the file was created with, so the
        // executable bit depends on the argument alone.
        ASSERT_TRUE(editor.setPermissions(permissions));
    }
    QString EditorPath() const { return editorFolder.filePath(QStringLiteral("quarnedit")); }
    bool Start() { return StartCatalogueEditor(launch, runtime.path(), launcher, ui); }

    platform::ResourceBundle bundle;
    QTemporaryDir runtime;
    QTemporaryDir editorFolder;
    platform::RecordingProcessLauncher launcher;
    platform::ScriptedUiServices ui;
    EditorLaunch launch;
};

const QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

TEST_F(EditorLauncherTest, TheActiveDatabaseIsHandedOverAndTheEditorStartedWithoutArguments)
{
    PutEditor(kExecutable);
    launch.database = QStringLiteral("data/dlazby.mdb");
    launch.databaseTextureFolder = QStringLiteral("rako");
    ASSERT_TRUE(Start());
    ASSERT_EQ(launcher.launches().size(), 1);
    EXPECT_EQ(launcher.launches()[0].program, EditorPath());
    EXPECT_TRUE(launcher.launches()[0].arguments.isEmpty());
    const auto values = TakeEditorHandOver(runtime.path());
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->database, QStringLiteral("data/dlazby.mdb"));
    // The folder handed over is textureDir and databaseTextureFolder joined by a slash:
    // "data/textures" and "rako" give "data/textures/rako".
    EXPECT_EQ(values->textureDir, QStringLiteral("data/textures/rako"));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(EditorLauncherTest, ADatabaseWithoutItsOwnTextureFolderHandsOverTextureDirAlone)
{
    PutEditor(kExecutable);
    launch.database = QStringLiteral("data/dlazby.mdb");
    ASSERT_TRUE(Start());
    EXPECT_EQ(TakeEditorHandOver(runtime.path())->textureDir, QStringLiteral("data/textures"));
}

TEST_F(EditorLauncherTest, WithoutADatabaseAnEarlierHandOverIsRemoved)
{
    PutEditor(kExecutable);
    // With launch.database left empty there is nothing to hand over, yet the start succeeds. A
    // leftover file would make the editor open "old.mdb", so it has to go.
    ASSERT_TRUE(WriteEditorHandOver(runtime.path(), {QStringLiteral("old.mdb"), QString()}));
    ASSERT_TRUE(Start());
    EXPECT_FALSE(QFile::exists(EditorHandOverPath(runtime.path())));
    EXPECT_EQ(launcher.launches().size(), 1);
}

TEST_F(EditorLauncherTest, AFailedStartRemovesTheHandOverAndNamesTheFullPath)
{
    PutEditor(kExecutable);
    launch.database = QStringLiteral("data/dlazby.mdb");
    // The launcher's error text reappears in the message after the full program path and a blank
    // line.
    launcher.setResult({false, 0, QStringLiteral("8: Exec format error")});
    EXPECT_FALSE(Start());
    EXPECT_FALSE(QFile::exists(EditorHandOverPath(runtime.path())));
    ASSERT_EQ(ui.messageIds(), QList<uint32_t>{127});
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Aplikaci '%1' se nepodařilo spustit!\n\n8: Exec format error").arg(EditorPath()));
}

TEST_F(EditorLauncherTest, AFileThatIsNotExecutableIsNeverStarted)
{
    PutEditor(QFile::ReadOwner | QFile::WriteOwner);
    launch.database = QStringLiteral("data/dlazby.mdb");
    EXPECT_FALSE(Start());
    // The refusal comes before the launcher is reached, so no launch is recorded, but the user
    // sees the same message 127 as after a failed start.
    EXPECT_TRUE(launcher.launches().isEmpty());
    EXPECT_FALSE(QFile::exists(EditorHandOverPath(runtime.path())));
    ASSERT_EQ(ui.messageIds(), QList<uint32_t>{127});
    EXPECT_TRUE(ui.messages()[0].text.contains(EditorPath()));
}

TEST_F(EditorLauncherTest, AFolderInTheEditorsPlaceIsNeverStarted)
{
    // A folder normally carries execute bits as well, so testing the permission alone would let it
    // through.
    ASSERT_TRUE(QDir().mkpath(EditorPath()));
    EXPECT_FALSE(Start());
    EXPECT_TRUE(launcher.launches().isEmpty());
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{127});
}

} // namespace
