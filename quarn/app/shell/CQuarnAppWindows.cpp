// The application object's window switching between the program and the host.
#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "CQuarnSettings.h"
#include "IHostWindow.h"
#include "IProjectDocument.h"
#include "strings/FormatStr.h"

int32_t CQuarnApp::WindowMode() const
{
    // Without a document or its settings the mode is 0, so the two programs replace each other.
    const CQuarnSettings* settings = m_document ? m_document->Settings() : nullptr;
    return settings ? settings->domal.windowMode : 0;
}

void CQuarnApp::SwitchToDomal(IHostWindow& host)
{
    const int32_t mode = WindowMode();
    Log(platform::FormatStr(QStringLiteral("SwitchToDomal, INI=%d"), mode));
    host.ShowMaximized();
    host.BringToFront();
    // The host is already in front here, so hiding the frame below leaves no moment without a
    // window. Mode 1 goes on to hide, just like 0.
    if (mode == 2)
        return;
    if (m_document)
        m_document->ShowTilePanel(false);
    if (m_frame)
        m_frame->hide();
}

void CQuarnApp::SwitchToQuarn(IHostWindow& host)
{
    const int32_t mode = WindowMode();
    Log(platform::FormatStr(QStringLiteral("SwitchToQuarn, INI=%d"), mode));
    if (m_frame)
        m_frame->show();
    const CQuarnSettings* settings = m_document ? m_document->Settings() : nullptr;
    // Settings are non-null only with a document, so m_document needs no check of its own.
    if (settings && settings->display.tileList)
        m_document->ShowTilePanel(true);
    if (m_frame) {
        m_frame->raise();
        m_frame->activateWindow();
    }
    // In mode 1 the host stays up behind this program.
    if (mode == 0) {
        host.Minimize();
        host.Hide();
    }
}
