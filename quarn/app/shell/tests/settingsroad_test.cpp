// The settings dialog through the running program: the sample project
// opened at the start choice, or a new project on a lower wall, and its
// settings confirmed as they are shown.
#include "BuildPaths.h"
#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "CQuarnView.h"
#include "CommandIds.h"
#include "IViewStartUp.h"
#include "ShellTestSupport.h"
#include "doc/CQuarnDoc.h"
#include "ini/ProfileFile.h"
#include "project/CDialogWallDefinition.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

TEST(SettingsRoad, TheSampleProjectsSettingsAreConfirmedAsTheyAreShown)
{
    RunningProgram program;
    const QDir sample(QString::fromUtf8(QUARN_SAMPLE_DIR));
    // The sample is copied into the runtime folder, so opening it and confirming its settings work
    // on the copy. The project, its second XML file and the database must be there before the
    // program starts.
    const QDir data(program.runtime.filePath(QStringLiteral("data")));
    ASSERT_TRUE(QDir().mkpath(data.path()));
    for (const char* name : {"QuarnSample.xml", "QuarnSample_Metro.xml", "QuarnSample.mdb"})
        ASSERT_TRUE(QFile::copy(sample.filePath(QString::fromLatin1(name)), data.filePath(QString::fromLatin1(name))));
    const QString project = data.filePath(QStringLiteral("QuarnSample.xml"));

    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.OpenAtStart(project, data.path()));
    platform::ScriptedUiServices& ui = program.ui;
    CMainFrame& frame = program.Frame();
    const CQuarnDoc& document = program.Document();
    // Opening the project may already show messages. Their number is the baseline, so the later
    // comparison counts only what the settings dialog adds.
    const qsizetype startUpMessages = ui.messages().size();
    // A copy, not a reference: the values from before the dialog must survive the command that may
    // rewrite the project's raster.
    const RasterGrid raster = document.Project().paveEnv.raster;

    // OK with nothing typed: every page takes what it showed, the ini file
    // holds the reference as the grid page showed it, and the raster stays.
    ui.answerDialog(platform::kDialogOk, {}, QStringLiteral("CDSetup"));
    frame.RunCommand(cmd::kSettings);
    EXPECT_EQ(ui.messages().size(), startUpMessages) << "no field of the sample's settings is refused";
    // Opened after the command has run, so it reads what the confirmed dialog left in the ini
    // file.
    const platform::ProfileFile ini(program.app->IniPath());
    EXPECT_EQ(ini.ReadString(u"Pave grid", u"RefX"), QStringLiteral("100"));
    EXPECT_EQ(ini.ReadString(u"Pave grid", u"RefY"), QStringLiteral("100"));
    // This one is a reference to the live raster, compared with the copy taken before the dialog.
    const RasterGrid& after = document.Project().paveEnv.raster;
    EXPECT_EQ(QPoint(after.refX, after.refY), QPoint(raster.refX, raster.refY));
    EXPECT_EQ(QPoint(after.stepX, after.stepY), QPoint(raster.stepX, raster.stepY));
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
}

// Here the project comes from the start choice, with a wall 2440 high, and the settings dialog
// must accept its own defaults for that wall.
TEST(SettingsRoad, ANewProjectsSettingsAreConfirmedOnALowerWall)
{
    RunningProgram program;
    ASSERT_TRUE(program.Start());
    platform::ScriptedUiServices& ui = program.ui;
    CMainFrame& frame = program.Frame();
    const CQuarnDoc& document = program.Document();
    using Wall = CDialogWallDefinition;
    // Both answers must be waiting before the window becomes active, because the start choice and
    // the wall definition run during the lines that activate the frame and focus the view.
    ui.answerDialog(IStartChoiceDialog::kNewProject, {}, QStringLiteral("CDialogStartChoice"));
    ui.answerDialog(platform::kDialogOk,
                    {{platform::ControlName(Wall::kRectangle), true},
                     {platform::ControlName(Wall::kWidth), 3000},
                     {platform::ControlName(Wall::kHeight), 2440}},
                    QStringLiteral("CDialogWallDefinition"));
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    program.View().setFocus();
    // Exactly these two dialogs in this order; a missing one would mean the project was never set
    // up and the rest would test something else.
    ASSERT_EQ(ui.modalDialogsRun(),
              (QStringList{QStringLiteral("CDialogStartChoice"), QStringLiteral("CDialogWallDefinition")}));
    // The workspace is 40 units larger than the wall in both directions: 3000 + 40 = 3040 and 2440
    // + 40 = 2480.
    ASSERT_EQ(document.LayingWorkspaceSize(), QSize(3040, 2480));
    const qsizetype startUpMessages = ui.messages().size();
    const RasterGrid raster = document.Project().paveEnv.raster;

    ui.answerDialog(platform::kDialogOk, {}, QStringLiteral("CDSetup"));
    frame.RunCommand(cmd::kSettings);
    // Proves that the settings dialog really ran. Without it, an unchanged message count would say
    // nothing.
    ASSERT_EQ(ui.modalDialogsRun().back(), QStringLiteral("CDSetup"));
    EXPECT_EQ(ui.messages().size(), startUpMessages) << "no field of a new project's settings is refused";
    const platform::ProfileFile ini(program.app->IniPath());
    // The reference must still be written as 100 on this wall, while the project's own raster
    // reference stays what it was.
    EXPECT_EQ(ini.ReadString(u"Pave grid", u"RefY"), QStringLiteral("100"));
    const RasterGrid& after = document.Project().paveEnv.raster;
    EXPECT_EQ(QPoint(after.refX, after.refY), QPoint(raster.refX, raster.refY));
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
}
