// The application object's commands, listed in its command table: About,
// File Open, Save, Save As, print setup and the end; the rest go to the
// output commands.
#include "CAboutDialog.h"
#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "CSplashThread.h"
#include "CommandIds.h"
#include "IDesignView.h"
#include "IProjectDocument.h"
#include "OutputCommands.h"
#include "CQuarnSettings.h"
#include "CRecentFileList.h"
#include "PrintSetupDialog.h"
#include "strings/ResStrings.h"
#include "text/PathText.h"
#include "ui/ModalDialog.h"
#include "ui/UiServices.h"
#include "AppStringIds.h"

#include <QFileInfo>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

platform::FileDialogOptions ProjectDialog(uint32_t titleId, IProjectDocument& document)
{
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(titleId);
    options.filter = platform::LoadStr(kStrProjectFilter);
    options.defaultSuffix = QStringLiteral("xml");
    if (const CQuarnSettings* settings = document.Settings())
        options.folder = settings->defaultPaths.projectDir;
    return options;
}

} // namespace

const CommandTable<CQuarnApp>& CQuarnApp::Commands()
{
    using App = CQuarnApp;
    const auto enabled = [](const App&, CommandState& state) {
        state.enabled = true;
        return true;
    };
    static const CommandTable<App> table = CheckedCommandTable<App>({
        {cmd::kAppAbout, Runs(&App::OnAppAbout), enabled},
        {cmd::kFileOpen, Runs(&App::OpenProject),
         [](const App& app, CommandState& state) {
             state.enabled = !app.m_hostMacroMode;
             return true;
         }},
        {cmd::kFileSave, Runs(&App::OnFileSave), enabled},
        {cmd::kFileSaveAs, Runs(&App::OnFileSaveAs),
         [](const App& app, CommandState& state) {
             // A project that the host laid out is saved back into the host.
             state.enabled = !app.m_hostMacroMode && !(app.m_document && app.m_document->IsHostSide());
             return true;
         }},
        {cmd::kFilePrintSetup, Runs(&App::OnFilePrintSetup),
         [](const App& app, CommandState& state) {
             state.enabled = app.IsPrinterAvailable();
             return true;
         }},
        {cmd::kAppExit,
         [](App& app) {
             // The frame's close asks to save a modified project first.
             if (app.m_frame)
                 app.m_frame->close();
             return true;
         },
         enabled},
    });
    return table;
}

// The output commands are asked after the application's own.
bool CQuarnApp::OnCommand(int commandId)
{
    return Commands().OnCommand(*this, commandId) || (m_outputCommands && m_outputCommands->OnCommand(commandId));
}

bool CQuarnApp::OnUpdateCommand(int commandId, CommandState& state)
{
    return Commands().OnUpdateCommand(*this, commandId, state)
           || (m_outputCommands && m_outputCommands->OnUpdateCommand(commandId, state));
}

void CQuarnApp::OnAppAbout()
{
    QPixmap picture;
    picture.loadFromData(
        m_bundle.readFile(QStringLiteral("bitmaps/%1.png")
                              .arg(m_hostMacroMode ? CSplashThread::kBitmapHostMacro : CSplashThread::kBitmap)),
        "PNG");
    CAboutDialog dialog(m_longTitle, picture, m_frame.get());
    m_ui.runModal(dialog);
}

void CQuarnApp::OpenProject()
{
    if (!m_document || !m_document->SaveModified())
        return;
    const QString path = m_ui.openFileName(ProjectDialog(kStrOpenProjectTitle, *m_document));
    if (path.isEmpty())
        return;
    // The document has shown why the file is refused.
    if (!m_document->ReadProjectToOpen(path))
        return;
    const bool writable = QFileInfo(path).isWritable();
    if (!writable) {
        QString text = platform::LoadStr(kStrCannotWriteList);
        text.replace(QStringLiteral("%1"), path);
        m_ui.messageBox(kStrCannotWriteList, text, platform::MessageIcon::Information);
    }
    // The document has shown why it could not load the file.
    if (!m_document->OnOpenDocument(path))
        return;
    m_document->SetPathName(path);
    m_document->SetTitle(PathGetTitle(path));
    CRecentFileList().Add(path);
    if (!writable)
        OnFileSaveAs();
}

void CQuarnApp::OnFileSave()
{
    if (!m_document)
        return;
    if (m_document->IsUntitled()) {
        OnFileSaveAs();
        return;
    }
    // The document has shown why the project was not saved.
    m_document->OnSaveDocument(m_document->PathName());
}

void CQuarnApp::OnFileSaveAs()
{
    if (!m_document)
        return;
    const QString path = m_ui.saveFileName(ProjectDialog(kStrSaveProjectAsTitle, *m_document));
    if (path.isEmpty())
        return;
    if (!m_hostMacroMode)
        m_document->ClearHostBinding();
    // A refused save wrote nothing and changed nothing in the project: its
    // modified flag stays as the last save or change left it.
    if (!m_document->OnSaveDocument(path))
        return;
    m_document->SetPathName(path);
    m_document->SetTitle(PathGetTitle(path));
    CRecentFileList().Add(path);
}

void CQuarnApp::OnFilePrintSetup()
{
    RunPrintSetup(m_ui, m_printerDefaults, m_frame.get());
    CheckPrinter();
}

int CQuarnApp::CheckPrinter()
{
    m_printerAvailable = PrinterUsable();
    return *m_printerAvailable ? 0 : -1;
}

bool CQuarnApp::IsPrinterAvailable() const
{
    if (!m_printerAvailable)
        m_printerAvailable = PrinterUsable();
    return *m_printerAvailable;
}

const CPrinterList& CQuarnApp::Printers() const
{
    if (!m_printers)
        m_printers.emplace();
    return *m_printers;
}

bool CQuarnApp::PrinterUsable() const
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    QPrinter context(printer);
    if (printer.isNull()) {
        // No printer is installed: a Linux desktop still prints into a PDF
        // file, so printing stays available unless even that cannot be set up.
        context.setOutputFormat(QPrinter::PdfFormat);
        if (!context.isValid()) {
            m_ui.messageBox(kStrNoPrinter, platform::MessageIcon::Exclamation);
            return false;
        }
        return true;
    }
    if (!context.isValid()) {
        m_ui.messageBox(kStrNoPrinterContext, platform::MessageIcon::Exclamation);
        return false;
    }
    return true;
}
