/*
 * Passes the view's start-up requests on to the application object and its main frame, looking the
 * frame up on each call since it can be absent. The finished mark lives in the frame, where
 * IsStartUpDone reads it and SetStartUpDone sets it; the link itself holds only the application
 * and the document it was given.
 */
#include "CViewStartUpLink.h"

#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "CRecentFileList.h"

#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "hostside/IHostProject.h"

#include <QCoreApplication>

platform::UiServices& CViewStartUpLink::Ui() { return m_app.Ui(); }

// Without a frame there is nothing to complete, so the start-up counts as done and SetStartUpDone
// does nothing.
bool CViewStartUpLink::IsStartUpDone() const { return !m_app.MainFrame() || m_app.MainFrame()->IsStartUpFinished(); }

void CViewStartUpLink::SetStartUpDone()
{
    if (CMainFrame* frame = m_app.MainFrame())
        frame->SetStartUpFinished(true);
}

void CViewStartUpLink::ShowMainWindow() { m_app.ShowMainWindowAtStartUp(); }

bool CViewStartUpLink::IsHostMacroMode() const { return m_app.IsHostMacroMode(); }

bool CViewStartUpLink::ConnectHost() { return m_app.ConnectHost(); }

QString CViewStartUpLink::HostLinkError() const { return m_app.hostLinkErrorText; }

// The macro project manager at the end of start-up.
void CViewStartUpLink::OpenHostProjectList()
{
    if (m_document && m_document->Host().HostProject())
        m_document->Host().HostProject()->OpenDomalProject(0);
}

std::unique_ptr<IStartChoiceDialog> CViewStartUpLink::MakeStartChoice() { return m_app.MakeStartChoice(); }

void CViewStartUpLink::NewProject()
{
    if (CMainFrame* frame = m_app.MainFrame())
        frame->OnFileNew();
}

void CViewStartUpLink::OpenProject() { m_app.OpenProject(); }

void CViewStartUpLink::RememberProject(const QString& path) { CRecentFileList().Add(path); }

// An exit call made before the main loop runs has no effect, whereas a queued one waits until a
// loop takes it up.
void CViewStartUpLink::Quit()
{
    // Posted: the loop ends once the start-up has returned.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                              Qt::QueuedConnection);
}
