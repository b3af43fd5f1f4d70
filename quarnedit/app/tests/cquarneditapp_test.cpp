/*
 * Starts the whole editor application from a temporary program folder that holds just the files a
 * test copies into it. Each test calls Provide for the files it wants, then Start, and reads the
 * outcome from the scripted messages and the main frame. A start that fails returns false and
 * leaves no main frame.
 */
#include "BuildPaths.h"
#include "CQuarnEditApp.h"
#include "CMainFrame.h"
#include "ui/ScriptedUiServices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program folder of its own with the chosen files from the build's.
class EditorStartTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void Provide(const char* name)
    {
        const QString file = QString::fromLatin1(name);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on and fails
        // at its own checks.
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(QUARN_BIN_DIR) + QStringLiteral("/") + file, folder.filePath(file)));
    }

    bool Start()
    {
        app = std::make_unique<CQuarnEditApp>(ui, folder.path(), folder.path());
        // The delay and the XML probe have to be in place before InitInstance, which does the
        // start.
        app->SetSplashDelay(0);
        if (xmlMissing)
            app->SetXmlProbe([] { return false; });
        return app->InitInstance();
    }

    void TearDown() override
    {
        // Runs after a failed start as well, since app exists as soon as Start was called.
        if (app)
            app->ExitInstance();
    }

    QTemporaryDir folder;
    platform::ScriptedUiServices ui;
    // Declared after folder and ui, so it is destroyed before both of the things it was built
    // from.
    std::unique_ptr<CQuarnEditApp> app;
    bool xmlMissing = false;
};

TEST_F(EditorStartTest, WithoutTheBundleTheThreeLanguageMessageAndNoWindow)
{
    Provide("QuarnEdit.dbt");
    EXPECT_FALSE(Start());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("CZ> Nepodařilo se načíst zdrojový modul QuarnEditRes.rcc!")));
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("DE> Es is nicht möglich Quellenmodul QuarnEditRes.rcc einlesen!")));
    EXPECT_EQ(app->MainFrame(), nullptr);
}

TEST_F(EditorStartTest, WithoutTheTemplateMessage600AndNoWindow)
{
    Provide("QuarnEditRes.rcc");
    EXPECT_FALSE(Start());
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{600});
    EXPECT_EQ(app->MainFrame(), nullptr);
}

TEST_F(EditorStartTest, WithoutXmlOrTheOlderLibraryTheEditorStillStarts)
{
    Provide("QuarnEditRes.rcc");
    Provide("QuarnEdit.dbt");
    xmlMissing = true;
    ASSERT_TRUE(Start());
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{654});
    EXPECT_FALSE(app->IsXmlSupported());
    // libVornik.so was not copied into the folder, so the older import is unavailable and its
    // command 32776 is disabled.
    EXPECT_FALSE(app->IsOlderImportAvailable());
    ASSERT_NE(app->MainFrame(), nullptr);
    EXPECT_FALSE(app->MainFrame()->Action(32776)->isEnabled());
    EXPECT_FALSE(app->MainFrame()->Action(154)->isEnabled());
    EXPECT_TRUE(app->MainFrame()->Action(57601)->isEnabled());
    // The own ini lies in the user's data folder.
    EXPECT_TRUE(app->OwnIniPath().endsWith(QStringLiteral("vyomira/QUARN/quarnedit.ini")));
    // About is always there.
    ASSERT_TRUE(app->MainFrame()->Action(57664)->isEnabled());
    app->MainFrame()->RunCommand(57664);
    EXPECT_EQ(ui.modalDialogsRun(), QStringList{QStringLiteral("CAboutDlg")});
}

} // namespace
