/*
 * Brings the program up in dependent steps and takes it down again. InitInstance settles the data
 * folder and log, claims an instance slot, loads the resource bundle that later messages and
 * pictures come from, shows the splash, then builds document, frame and view in that order. A
 * false from the slot, bundle or window step ends the start. The start-up link handed to the view
 * later leads back to ShowMainWindowAtStartUp, which closes the splash. ExitInstance releases
 * libraries, bundle and log, while the frame and the document live on until the destructor.
 */
#include "CQuarnApp.h"
#include "HostLinkConnection.h"

#include "CAboutDialog.h"
#include "CMainFrame.h"
#include "CProjectDocumentLink.h"
#include "CQuarnView.h"
#include "CSplashThread.h"
#include "CViewStartUpLink.h"
#include "CommandIds.h"
#include "DataFolderChoice.h"
#include "DesignViewDialogs.h"
#include "DesignViewHooks.h"
#include "IDesignView.h"
#include "IProjectDocument.h"
#include "OutputCommands.h"
#include "StartChoiceLink.h"
#include "tilepanel/CDialogTilePanel.h"
#include "doc/CQuarnDoc.h"
#include "StartupOptions.h"
#include "files/FileLookup.h"
#include "CQuarnSettings.h"
#include "strings/ProgramBundle.h"
#include "strings/ResStrings.h"
#include "text/SystemText.h"
#include "ui/UiServices.h"
#include "AppStringIds.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace {

// The program's project document; null when the application was given
// another document.
CQuarnDoc* ProjectDocumentOf(CQuarnApp& app)
{
    // Document() is null until CreateMainWindow has made one; the cast passes that on, so an early
    // caller gets null here too.
    auto* link = dynamic_cast<CProjectDocumentLink*>(app.Document());
    return link ? link->Document() : nullptr;
}

// Maximised; the window also takes the whole work area itself, for a
// display without a window manager to maximise it. A hidden window shows so
// once it shows.
void Maximize(QWidget& window)
{
    if (const QScreen* screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState((window.windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen))
                          | Qt::WindowMaximized);
}

void ShowMaximized(QWidget& window)
{
    Maximize(window);
    window.show();
}


// Shown before the bundle is loaded, so in three languages.
const QString kAllSlotsTaken = QStringLiteral(
    "CZ> Již je spuštěno maximum povolených aplikací QUARN (2)!"
    "\nEN> Maximum allowed QUARN applications already running (2)!"
    "\nDE> Maximum QUARN Programme schon laufen (2)!");
const QString kAnotherInstance = QStringLiteral(
    "CZ> Jiná QUARN aplikace je již spuštěna!\nOpravdu chcete spustit další QUARN?\n"
    "\nEN> Another QUARN application is already running!\nReally run another QUARN?\n"
    "\nDE> Das andere QUARN Programm schon läuft!\nMöchten Sie wirklich anderen QUARN Programm starten?");

} // namespace

// Members are initialised in the order the class declares them, so m_runtimeFolder is already
// filled when m_instanceLimit reads it. The limit has to take the member, as the parameter has
// been moved from by then.
CQuarnApp::CQuarnApp(platform::UiServices& ui, platform::ProcessLauncher& launcher, QString programFolder,
                     QString runtimeFolder)
    : m_ui(ui),
      m_launcher(launcher),
      m_programFolder(std::move(programFolder)),
      m_runtimeFolder(std::move(runtimeFolder)),
      m_documentFactory([](CQuarnApp& app) { return std::make_unique<CProjectDocumentLink>(app); }),
      m_viewFactory([](CQuarnApp& app) { return MakeDesignView(app); }),
      m_startChoiceFactory(MakeStartChoiceDialog),
      m_instanceLimit(QString::fromUtf16(kInstanceBase), kInstanceSlots, m_runtimeFolder)
{
    // The tool bars' fields use "Arial" at 14 pixels.
    m_font.setFamily(QStringLiteral("Arial"));
    m_font.setPixelSize(14);
}

// The design view over the program's project document (none when the
// application was given another document); its first focus finishes the
// start-up, its cursors come from the resource bundle.
std::unique_ptr<IDesignView> CQuarnApp::MakeDesignView(CQuarnApp& app)
{
    CQuarnDoc* document = ProjectDocumentOf(app);
    app.m_startUpLink = std::make_unique<CViewStartUpLink>(app, document);
    auto view = std::make_unique<CQuarnView>(document, app.m_startUpLink.get());
    view->SetNumericFieldFocus([&app](int fieldId) { FocusNumericBarField(app, fieldId); });
    view->LoadCursors([&app](const QString& path) { return app.Bundle().readFile(path); });
    ViewHooks hooks;
    HookMainFrameBars(hooks, app);
    if (document) {
        HookDocument(hooks, app, *document);
        view->SetDialogFactories(ProgramDialogs(app, *document, *view));
        app.m_outputCommands =
            std::make_unique<OutputCommands>(*document, *view, ProgramOutputDialogs(app, *document));
        app.m_tilePanel = MakeTilePanel(app, *document, *view);
        HookTilePanelDrag(hooks, app);
    }
    // The hooks are gathered first and handed over in one move, so a new hook must be added above
    // this line.
    view->SetHooks(std::move(hooks));
    return view;
}

CDialogTilePanel* CQuarnApp::TilePanel() { return m_tilePanel.data(); }

// The order is spelled out because the members' own reverse order would end the frame, and with it
// the view, before the output commands that refer to the view. The link goes after the view that
// was given a pointer to it, and the document last, as the others were built over it.
CQuarnApp::~CQuarnApp()
{
    m_outputCommands.reset();
    m_frame.reset();
    m_startUpLink.reset();
    m_document.reset();
}

// ---- Start-up ----

bool CQuarnApp::InitInstance(const QStringList& arguments)
{
    hostLinkErrorText.clear();
    hostLinkErrorCode = 0;
    const DataFolderChoice folders = ChooseDataFolder(QStringLiteral("quarn.ini"), FirstStartDefaults::Named);
    m_dataFolder = folders.dataFolder;
    m_iniPath = folders.iniPath;
    m_iniDefaults = folders.defaults;
    OpenLog(QStringLiteral("QUARN.log"));
    // Checked left to right: a refused slot stops before the bundle is touched, and an empty
    // program folder ends the start with no message from here.
    if (!TakeInstanceSlot() || m_programFolder.isEmpty() || !LoadResourceBundle())
        return false;
    // Needs the bundle's texts for its warnings. A missing library switches a feature off but does
    // not stop the start.
    CheckOptionalLibraries();
    // The recent files and window profile live under "vyomira/QUARN".
    QCoreApplication::setOrganizationName(QStringLiteral("vyomira"));
    QCoreApplication::setApplicationName(platform::LoadStr(kStrAppTitle));
    // Has to come before StartSplash, since it also stores m_hostMacroMode, which picks the splash
    // picture and how the frame is brought up below.
    SetTitles(IsHostMacroCommandLine(arguments));
    if (StartSplash())
        WaitForSplash();
    if (!CreateMainWindow())
        return false;
    // In host-macro mode the host brings the window up when it needs it, as
    // large as a normal start shows it.
    if (m_hostMacroMode)
        Maximize(*m_frame);
    else
        ShowMaximized(*m_frame);
    return true;
}

bool CQuarnApp::TakeInstanceSlot()
{
    // A result of 1 means no slot was free. With two slots, the program that gets index 0 starts
    // without a question, one that gets index 1 asks first, and a third is refused.
    if (m_instanceLimit.Acquire() == 1) {
        m_ui.messageText(kAllSlotsTaken, platform::MessageIcon::Stop);
        return false;
    }
    m_instanceIndex = m_instanceLimit.TakenIndex();
    if (m_instanceIndex == 0)
        return true;
    platform::UiMessage question;
    question.text = kAnotherInstance;
    question.icon = platform::MessageIcon::Stop;
    question.buttons = platform::MessageButtons::YesNo;
    question.caption = QStringLiteral("QUARN");
    return m_ui.showMessage(question) == platform::MessageAnswer::Yes;
}

bool CQuarnApp::LoadResourceBundle()
{
    return platform::LoadProgramBundle(m_bundle, QStringLiteral("QuarnRes"), m_ui, m_programFolder);
}

void CQuarnApp::CheckOptionalLibraries()
{
    // Only looks for the file; the library is not loaded here, so one that cannot be loaded still
    // counts as present.
    m_dxfPresent = platform::FindLibrary(m_programFolder, QStringLiteral("Drawport.dll")).has_value();
    if (!m_dxfPresent)
        m_ui.messageBox(kStrNoDrawport, platform::MessageIcon::Exclamation);
    LoadOlderCatalogueLibrary();
    if (!m_conversionAvailable)
        return;
    // Conversion needs both the loaded library and this file. When only the file is missing, the
    // flag turns false while Vornik stays loaded until ExitInstance.
    m_conversionAvailable = platform::FindInFolder(m_programFolder, QStringLiteral("QuarnEdit.dbt")).has_value();
    if (!m_conversionAvailable)
        m_ui.messageBox(kStrNoTemplateDatabase, platform::MessageIcon::Exclamation);
}

void CQuarnApp::LoadOlderCatalogueLibrary()
{
    const std::optional<QString> path = platform::FindLibrary(m_programFolder, QStringLiteral("Vornik.dll"));
    if (!path) {
        m_conversionAvailable = false;
        m_ui.messageBox(kStrNoVornik, platform::MessageIcon::Exclamation);
        return;
    }
    m_vornik.setFileName(*path);
    m_conversionAvailable = m_vornik.load();
    if (!m_conversionAvailable) {
        // The file was found but did not load, so the message puts its path and the loader's
        // reason ahead of the general text.
        m_ui.messageBox(kStrNoVornik, *path + u'\n' + m_vornik.errorString() + u'\n' + platform::LoadStr(kStrNoVornik),
                        platform::MessageIcon::Stop);
    }
}

void CQuarnApp::SetTitles(bool hostMacroMode)
{
    m_hostMacroMode = hostMacroMode;
    const StartupTitles titles = MakeStartupTitles(hostMacroMode);
    m_shortTitle = titles.shortTitle;
    m_longTitle = titles.longTitle;
    m_mainTitle = titles.mainTitle;
}

bool CQuarnApp::CreateMainWindow()
{
    // The default view factory looks the document up through the application, so it must be in
    // m_document before m_viewFactory runs.
    m_document = m_documentFactory(*this);
    FrameContext context;
    context.ui = &m_ui;
    context.launcher = &m_launcher;
    context.bundle = &m_bundle;
    context.application = this;
    context.programFolder = m_programFolder;
    context.runtimeFolder = m_runtimeFolder;
    context.mainTitle = m_mainTitle;
    context.toolBarFont = m_font;
    context.hostMacroMode = m_hostMacroMode;
    m_frame = std::make_unique<CMainFrame>(context);
    if (!m_frame->Create())
        return false;
    m_frame->SetDocument(m_document.get());
    m_frame->SetView(m_viewFactory(*this));
    // Runs last, once the frame has both document and view, so the new project finds them in
    // place; false here makes InitInstance give up.
    return m_document->OnNewDocument();
}

void CQuarnApp::ShowMainWindowAtStartUp()
{
    if (m_frame) {
        m_frame->ApplyTheme();
        if (!m_hostMacroMode) {
            ShowMaximized(*m_frame);
            // Paints at once instead of waiting for the event loop, so the splash closes over a
            // painted window.
            m_frame->repaint();
        }
        // Checked once the window shows, unless a command asked first.
        QTimer::singleShot(0, m_frame.get(), [this] { IsPrinterAvailable(); });
    }
    CloseSplash();
}

std::unique_ptr<IStartChoiceDialog> CQuarnApp::MakeStartChoice()
{
    return m_startChoiceFactory ? m_startChoiceFactory(*this) : nullptr;
}

bool CQuarnApp::ConnectToHost()
{
    CQuarnDoc* document = ProjectDocumentOf(*this);
    if (!document)
        return false;
    if (!m_hostLinkConnection)
        m_hostLinkConnection = std::make_unique<HostLinkConnection>(*this, *document);
    return m_hostLinkConnection->Connect();
}

bool CQuarnApp::ConnectHost()
{
    return !m_hostConnector || m_hostConnector(*this);
}

// ---- Splash ----

QPixmap CQuarnApp::Bitmap(int id) const
{
    // An id of 5 reads bitmaps/5.png; data that is not a PNG leaves the pixmap null.
    QPixmap picture;
    picture.loadFromData(m_bundle.readFile(QStringLiteral("bitmaps/%1.png").arg(id)), "PNG");
    return picture;
}

bool CQuarnApp::StartSplash()
{
    m_splash = std::make_unique<CSplashThread>(
        Bitmap(m_hostMacroMode ? CSplashThread::kBitmapHostMacro : CSplashThread::kBitmap));
    if (m_splash->Start())
        return true;
    m_splash.reset();
    return false;
}

void CQuarnApp::WaitForSplash()
{
    // The splash paints while the start-up waits; the user's input waits too.
    QEventLoop loop;
    // Armed before the loop starts, but it can only fire inside it. With the default of 0 ms the
    // wait is just a brief pass through the event queue.
    QTimer::singleShot(m_splashDelayMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QWidget* CQuarnApp::SplashWindow() const
{
    return m_splash ? m_splash->Window() : nullptr;
}

void CQuarnApp::CloseSplash()
{
    // Called at the end of the start-up and again by ExitInstance, which covers a start that
    // failed with the splash still up; a repeated call finds null.
    if (m_splash)
        m_splash->Close();
    m_splash.reset();
}

// ---- Shut-down ----

int CQuarnApp::ExitInstance()
{
    CloseSplash();
    // The autosave copies stay: only the close question, once the project
    // was saved or discarded, removes them (CMainFrame::AgreeToEnd).
    if (m_vornik.isLoaded())
        m_vornik.unload();
    // Not loaded when the start ended at the instance check. The string table is taken out first,
    // so that no text lookup reaches into an unloaded bundle.
    if (m_bundle.isLoaded()) {
        platform::InstallStringTable(nullptr);
        m_bundle.unload();
    }
    m_log.Close();
    return 0;
}

// ---- Log ----

void CQuarnApp::OpenLog(const QString& fileName)
{
    m_log.Open(m_dataFolder, fileName, QString());
}

void CQuarnApp::Log(const QString& text)
{
    m_log.Log(m_document ? m_document->Settings() : nullptr, text);
}
