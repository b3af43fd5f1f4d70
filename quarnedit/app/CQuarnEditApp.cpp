/*
 * Starts and stops the editor. InitInstance works in steps that lean on earlier ones: the state
 * takes the data folder, texts and pictures come from the bundle, and the main window receives the
 * results in an EditorContext. A start broken off early leaves later members unset, so
 * ExitInstance tests what it releases. The splash is shown here and closed by the view through a
 * callback, or by the application when the start fails or the program ends.
 */
#include "CQuarnEditApp.h"

#include "CAboutDlg.h"
#include "CMainFrame.h"
#include "CQuarnEditView.h"
#include "CSplashThread.h"
#include "DataFolderChoice.h"
#include "EditorCommandIds.h"
#include "files/FileLookup.h"
#include "strings/ProgramBundle.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>

namespace {

// Message 600 ends the start; after 654 the program goes on with its XML commands disabled.
constexpr uint32_t kNoTemplate = 600;
constexpr uint32_t kNoXml = 654;

} // namespace

CQuarnEditApp::CQuarnEditApp(platform::UiServices& ui, QString programFolder, QString runtimeFolder)
    : m_ui(ui),
      m_programFolder(std::move(programFolder)),
      m_runtimeFolder(std::move(runtimeFolder)),
      // XML catalogues are read and written with the platform's own XML
      // library, which every build has.
      m_xmlProbe([] { return true; })
{
    // The viewing-language combo uses "Arial" at 14 pixels.
    m_comboFont.setFamily(QStringLiteral("Arial"));
    m_comboFont.setPixelSize(14);
}

CQuarnEditApp::~CQuarnEditApp()
{
    // The view writes the database list through the state: it goes first.
    m_frame.reset();
}

bool CQuarnEditApp::InitInstance()
{
    if (m_programFolder.isEmpty())
        return false;
    const DataFolderChoice folders = ChooseDataFolder(QStringLiteral("quarnedit.ini"));
    m_dataFolder = folders.dataFolder;
    m_ownIniPath = folders.iniPath;
    m_state = std::make_unique<CEditorState>(m_dataFolder);
    m_state->ini.SetOwnIniPath(m_ownIniPath);
    LoadOlderCatalogueLibrary();
    // Must come before the first LoadStr and before the message boxes below, which are given only
    // ids.
    if (!platform::LoadProgramBundle(m_bundle, QStringLiteral("QuarnEditRes"), m_ui, m_programFolder))
        return false;
    QCoreApplication::setApplicationName(platform::LoadStr(57344));
    // The identification's fallback text comes from the bundle.
    m_state->identification = UserIdentification();
    if (!platform::FindInFolder(m_programFolder, QStringLiteral("QuarnEdit.dbt"))) {
        m_ui.messageBox(kNoTemplate, platform::MessageIcon::None);
        return false;
    }
    m_xmlSupported = m_xmlProbe();
    if (!m_xmlSupported)
        m_ui.messageBox(kNoXml, platform::MessageIcon::None);
    ShowSplash();
    if (m_splash) {
        // The splash paints while the start-up waits; the user's input waits too.
        QEventLoop loop;
        QTimer::singleShot(m_splashDelayMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!CreateMainWindow()) {
        HideSplash();
        return false;
    }
    m_frame->show();
    // The first focus comes once the window is up.
    QTimer::singleShot(0, m_view, [this] {
        // Taking the focus can open a database, so the commands are updated afterwards. With the
        // view as the timer's context, the call is dropped if the view is gone first.
        m_view->OnSetFocus();
        m_frame->UpdateCommandUi();
    });
    return true;
}

void CQuarnEditApp::LoadOlderCatalogueLibrary()
{
    // Without it the editor runs; only the older-catalogue import is off.
    const std::optional<QString> path = platform::FindLibrary(m_programFolder, QStringLiteral("Vornik.dll"));
    if (!path)
        return;
    m_vornik.setFileName(*path);
    // InitInstance calls this before the bundle is loaded, so the failure is shown as ready text,
    // not by id.
    if (!m_vornik.load())
        m_ui.messageText(platform::MissingBundleMessage(*path, m_vornik.errorString()),
                         platform::MessageIcon::Exclamation);
}

bool CQuarnEditApp::CreateMainWindow()
{
    EditorContext context;
    context.ui = &m_ui;
    context.clock = &m_clock;
    context.state = m_state.get();
    context.programFolder = m_programFolder;
    context.runtimeFolder = m_runtimeFolder;
    context.xmlSupported = m_xmlSupported;
    // A null pointer here keeps the older import disabled in the view's OnUpdateCommand.
    context.vornik = m_vornik.isLoaded() ? &m_vornikModule : nullptr;
    context.hideSplash = [this] { HideSplash(); };
    m_frame = std::make_unique<CMainFrame>(context, m_bundle, m_document, m_comboFont);
    if (!m_frame->Create())
        return false;
    m_frame->SetAboutHandler([this] { OnAppAbout(); });
    // The view's constructor connects to the frame's tool bars, so the frame is created first.
    // SetView hands the view over, and m_view only observes it.
    m_view = new CQuarnEditView(context, m_document, *m_frame);
    m_frame->SetView(m_view);
    m_view->OnInitialUpdate();
    // The window fits the form.
    m_frame->resize(m_frame->sizeHint());
    return true;
}

int CQuarnEditApp::ExitInstance()
{
    HideSplash();
    // Destroys the view too, which still writes to the state; m_view would dangle without the next
    // line.
    m_frame.reset();
    m_view = nullptr;
    if (m_bundle.isLoaded()) {
        // The string table is withdrawn first, so that no lookup reaches an unloaded bundle.
        platform::InstallStringTable(nullptr);
        m_bundle.unload();
    }
    if (m_vornik.isLoaded())
        m_vornik.unload();
    return 0;
}

// ---- Splash and about ----

QImage CQuarnEditApp::Bitmap(int id) const
{
    QImage picture;
    // Id 7 would read bitmaps/7.png; data that is no PNG leaves a null image.
    picture.loadFromData(m_bundle.readFile(QStringLiteral("bitmaps/%1.png").arg(id)), "PNG");
    return picture;
}

void CQuarnEditApp::ShowSplash()
{
    m_splash = std::make_unique<CSplashThread>(QPixmap::fromImage(Bitmap(editcmd::kSplashBitmap)));
    if (!m_splash->Start())
        m_splash.reset();
}

void CQuarnEditApp::HideSplash()
{
    // May be called repeatedly: a second call finds no splash and does nothing.
    if (m_splash)
        m_splash->Close();
    m_splash.reset();
}

QWidget* CQuarnEditApp::SplashWindow() const
{
    return m_splash ? m_splash->Window() : nullptr;
}

void CQuarnEditApp::OnAppAbout()
{
    const QString name = platform::LoadStr(57344);
    // The picture fitted into 300 x 75 pixels; the lines' ids follow the picture's.
    const AboutBoxLayout layout{QStringLiteral("O aplikaci QuarnEdit"), QSize(300, 75), true, 1270, 1272};
    // QUARN_VERSION has to be a string literal, as it is joined to the text before it at compile
    // time.
    CAboutDlg dialog(Bitmap(editcmd::kSplashBitmap),
                     {name, QStringLiteral("ver. " QUARN_VERSION), QStringLiteral("Vyomira"),
                      QStringLiteral("Copyright © Vyomira")},
                     layout, m_frame.get());
    m_ui.runModal(dialog);
}
