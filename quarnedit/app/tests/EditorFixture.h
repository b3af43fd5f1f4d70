#pragma once

#include "BuildPaths.h"
#include "CEditorState.h"
#include "CMainFrame.h"
#include "CQuarnEditApp.h"
#include "CQuarnEditView.h"
#include "DatabaseFile.h"
#include "files/DataFolders.h"
#include "ui/ScriptedUiServices.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

// The editor started from the build's program folder (bundle and template)
// with scripted answers, and a copy of the sample catalogue (20 tiles) in a
// folder of its own. Each case starts without the user's data folder, where
// the editor keeps quarnedit.ini, as on a new machine.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(platform::UserDataFolder()).removeRecursively());
        ASSERT_TRUE(folder.isValid());
        samplePath = folder.filePath(QStringLiteral("QuarnSample.mdb"));
        QString error;
        ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_CATALOG), samplePath, error))
            << error.toStdString();
        runtime = folder.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        app = std::make_unique<CQuarnEditApp>(ui, QString::fromUtf8(QUARN_BIN_DIR), runtime);
        app->SetSplashDelay(0);
        ASSERT_TRUE(app->InitInstance());
        view = app->View();
        frame = app->MainFrame();
        // The first focus without a hand-over: the settings dialog is
        // cancelled, nothing opens.
        view->OnSetFocus();
    }

    void TearDown() override
    {
        app->ExitInstance();
        EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
    }

    // Opens the database through File Open, the parameters dialog confirmed.
    void OpenDatabase(const QString& path)
    {
        ui.answerPath(path);
        ui.answerDialog(platform::kDialogOk, {}, QStringLiteral("CDialogPassword"));
        frame->RunCommand(57601);
    }

    static bool WriteFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    // One query answered by the sqlite3 program, not by the editor's own
    // connection: of the sample catalogue, or of another database.
    QString Sqlite(const QString& sql) const { return Sqlite(samplePath, sql); }
    static QString Sqlite(const QString& database, const QString& sql)
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {database, sql});
        EXPECT_TRUE(sqlite.waitForFinished());
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }

    // How many messages of the string id were shown.
    int MessageCount(uint32_t id) const
    {
        int count = 0;
        for (const platform::UiMessage& message : ui.messages())
            count += message.stringId == id ? 1 : 0;
        return count;
    }

    int Rows() const { return view->TileList()->topLevelItemCount(); }
    QString Row(int row, int column = 0) const { return view->TileList()->topLevelItem(row)->text(column); }
    QString Counter() const { return view->RowCounter()->text(); }
    bool Enabled(int commandId) const { return frame->Action(commandId)->isEnabled(); }
    CEditorState& State() { return app->State(); }

    template <typename Widget = QWidget>
    Widget* Control(const char* name) const
    {
        return frame->findChild<Widget*>(QString::fromLatin1(name));
    }

    QTemporaryDir folder;
    QString samplePath;
    QString runtime;
    platform::ScriptedUiServices ui;
    std::unique_ptr<CQuarnEditApp> app;
    CQuarnEditView* view = nullptr;
    CMainFrame* frame = nullptr;
};
