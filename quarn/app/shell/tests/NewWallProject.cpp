/*
 * Takes the program from launch to a new project with one rectangular wall, so that a test can
 * begin on a ready design view. Start has to come first, because the other calls reach the
 * application through m_program, and the frame, view and document are gone after Exit. The sample
 * catalogue can be opened once the project stands.
 */
#include "NewWallProject.h"

#include "BuildPaths.h"
#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "CQuarnView.h"
#include "IViewStartUp.h"
#include "ShellTestSupport.h"
#include "dialogs/FieldExchange.h"
#include "doc/CQuarnDoc.h"
#include "project/CDialogWallDefinition.h"

#include <QFileInfo>
#include <QTest>

#include <utility>

#include <gtest/gtest.h>

NewWallProject::NewWallProject() = default;

NewWallProject::~NewWallProject() = default;

void NewWallProject::Start()
{
    // A failed assertion leaves this function but not the test that called it; the caller has to
    // look at HasFatalFailure before it goes on.
    ASSERT_TRUE(m_program.Start());
    CMainFrame& frame = Frame();
    platform::ScriptedUiServices& ui = Ui();
    using Wall = CDialogWallDefinition;
    // Both answers are queued now because the dialogs run inside the setFocus call below; the list
    // of dialogs is compared straight after it.
    ui.answerDialog(IStartChoiceDialog::kNewProject, {}, QStringLiteral("CDialogStartChoice"));
    ui.answerDialog(platform::kDialogOk,
                    {{platform::ControlName(Wall::kRectangle), true},
                     {platform::ControlName(Wall::kWidth), 3000},
                     {platform::ControlName(Wall::kHeight), 2500}},
                    QStringLiteral("CDialogWallDefinition"));
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    View().setFocus();
    ASSERT_EQ(ui.modalDialogsRun(),
              (QStringList{QStringLiteral("CDialogStartChoice"), QStringLiteral("CDialogWallDefinition")}));
    ASSERT_FALSE(std::as_const(Document()).Project().walls.empty());
    Document().ChangeSettings([](CQuarnSettings& settings) { settings.snap.on = false; });
}

void NewWallProject::OpenSampleCatalogue()
{
    CQuarnDoc& document = Document();
    // The folder and the database entry go into the settings before OpenKnownDatabases runs.
    // QFileInfo::path drops the file name, so the folder that holds the catalogue is stored.
    document.ChangeSettings([](CQuarnSettings& settings) {
        settings.defaultPaths.databaseDir = QFileInfo(QString::fromUtf8(QUARN_SAMPLE_CATALOG)).path();
        settings.databases.Add(QStringLiteral("QuarnSample"), QStringLiteral("textures"));
    });
    document.OpenKnownDatabases();
    ASSERT_NE(std::as_const(document).Databases().activeDatabase, nullptr);
}

void NewWallProject::Exit()
{
    // ExitInstance needs the application alive, so the reset comes second. The temporary folders
    // belong to m_program and outlive it, which keeps FilePath usable afterwards.
    m_program.app->ExitInstance();
    m_program.app.reset();
}
