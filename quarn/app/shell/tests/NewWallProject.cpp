#include "NewWallProject.h"

#include "CMainFrame.h"
#include "CProjectDocumentLink.h"
#include "CQuarnApp.h"
#include "CQuarnView.h"
#include "IViewStartUp.h"
#include "ShellTestSupport.h"
#include "dialogs/FieldExchange.h"
#include "doc/CQuarnDoc.h"
#include "project/CDialogWallDefinition.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

NewWallProject::NewWallProject() = default;

NewWallProject::~NewWallProject() = default;

void NewWallProject::Start()
{
    ASSERT_TRUE(QFile::copy(BuildBundlePath(), m_programFolder.filePath(QStringLiteral("QuarnRes.rcc"))));
    m_app = std::make_unique<CQuarnApp>(m_ui, m_launcher, m_programFolder.path(), m_runtime.path());
    m_app->SetSplashDelay(0);
    ASSERT_TRUE(m_app->InitInstance({}));
    CMainFrame& frame = Frame();
    auto* view = dynamic_cast<CQuarnView*>(frame.View());
    ASSERT_NE(view, nullptr);
    CQuarnDoc* document = dynamic_cast<CProjectDocumentLink*>(m_app->Document())->Document();

    using Wall = CDialogWallDefinition;
    m_ui.answerDialog(IStartChoiceDialog::kNewProject, {}, QStringLiteral("CDialogStartChoice"));
    m_ui.answerDialog(platform::kDialogOk,
                      {{platform::ControlName(Wall::kRectangle), true},
                       {platform::ControlName(Wall::kWidth), 3000},
                       {platform::ControlName(Wall::kHeight), 2500}},
                      QStringLiteral("CDialogWallDefinition"));
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    view->setFocus();
    ASSERT_EQ(m_ui.modalDialogsRun(),
              (QStringList{QStringLiteral("CDialogStartChoice"), QStringLiteral("CDialogWallDefinition")}));
    ASSERT_FALSE(document->m_walls.empty());
    document->m_settings.snap.on = false;
    m_view = view;
    m_document = document;
}

void NewWallProject::Exit()
{
    m_app->ExitInstance();
    m_view = nullptr;
    m_document = nullptr;
    m_app.reset();
}

CMainFrame& NewWallProject::Frame() const { return *m_app->MainFrame(); }
