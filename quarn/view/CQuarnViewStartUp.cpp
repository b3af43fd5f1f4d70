// The end of the program's start-up at the design view's first focus, the
// autosave tick, and the copies' deletion when the view goes.
#include "CQuarnView.h"

#include "CatalogReadWatch.h"

#include "IViewStartUp.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentAutoSave.h"
#include "doc/IMainWindow.h"
#include "doc/IStatusPane.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "EngineStringIds.h"

#include <QFocusEvent>

void CQuarnView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    OnFirstFocus();
}

// Only now do the main frame, the document, the view and the tile panel all
// exist. Every later focus only keeps the flag set.
void CQuarnView::OnFirstFocus()
{
    if (!m_startUp)
        return;
    // The focus may come while the start's open of the catalogues waits
    // for a long check: the start-up goes on once the open has ended.
    if (CatalogReadWaiting()) {
        AfterCatalogReadWait(this, [this] { OnFirstFocus(); });
        return;
    }
    if (m_startUp->IsStartUpDone() || (m_doc && std::as_const(*m_doc).Host().Binding().linked)) {
        m_startUp->SetStartUpDone();
        return;
    }
    m_startUp->SetStartUpDone();
    m_startUp->ShowMainWindow();
    if (m_startUp->IsHostMacroMode()) {
        // The recovery of a host project needs the host link: it comes after
        // the connection.
        if (!m_startUp->ConnectHost()) {
            m_startUp->Ui().messageText(m_startUp->HostLinkError(), platform::MessageIcon::Stop);
            m_startUp->Quit();
            return;
        }
        if (!m_doc || m_doc->AutoSaving().RecoverAutoSave() != 1)
            m_startUp->OpenHostProjectList();
    } else if (!m_doc || m_doc->AutoSaving().RecoverAutoSave() != 1) {
        if (!RunStartChoice())
            return;
    }
    if (m_doc)
        m_doc->AutoSaving().StartAutoSaveTimer();
}

bool CQuarnView::RunStartChoice()
{
    const std::unique_ptr<IStartChoiceDialog> dialog = m_startUp->MakeStartChoice();
    if (!dialog)
        return true;
    switch (m_startUp->Ui().runModal(*dialog)) {
    case IStartChoiceDialog::kNewProject:
        m_startUp->NewProject();
        break;
    case IStartChoiceDialog::kOpenProject:
        m_startUp->OpenProject();
        break;
    case IStartChoiceDialog::kOpenLastProject:
        if (m_doc && m_doc->OnOpenDocument(dialog->LastProjectPath())) {
            m_doc->SetPathName(dialog->LastProjectPath());
            m_doc->SetTitle(dialog->LastProjectTitle());
            m_startUp->RememberProject(dialog->LastProjectPath());
        }
        break;
    case IStartChoiceDialog::kExitProgram:
        if (m_doc)
            m_doc->AutoSaving().DeleteAutoSaveFiles();
        m_startUp->Quit();
        return false;
    default:
        break;
    }
    return true;
}

void CQuarnView::OnAutoSave()
{
    if (!m_doc)
        return;
    const DocumentFrame& frame = m_doc->Frame();
    const QString kept = frame.statusPane->StatusText();
    frame.statusPane->ShowStatusText(platform::LoadStr(kStrAutoSaving));
    m_doc->AutoSaving().AutoSave();
    frame.statusPane->ShowStatusText(kept);
    frame.mainWindow->RepaintNow();
}
