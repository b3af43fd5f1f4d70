/*
 * Takes the importer from start to end. InitInstance loads the bundle, looks for the template,
 * starts the splash and builds the dialog; Run dereferences that dialog, so it needs an
 * InitInstance that returned true. ExitInstance takes everything down again and also runs from the
 * destructor, so it has to bear being called twice.
 */
#include "CQuarnEditImpJpgApp.h"

#include "CImportDlg.h"
#include "CSplashThread.h"
#include "DataFolderChoice.h"
#include "ProgramTitle.h"
#include "files/FileLookup.h"
#include "strings/ProgramBundle.h"
#include "strings/ResStrings.h"
#include "ui/ActiveModal.h"
#include "ui/UiServices.h"

#include <QImage>
#include <QPixmap>
#include <QThread>
#include <QTimer>

namespace {

constexpr uint32_t kNoTemplate = 254;
constexpr int kSplashBitmap = 129;

} // namespace

CQuarnEditImpJpgApp::CQuarnEditImpJpgApp(platform::UiServices& ui, QString programFolder)
    : m_ui(ui), m_programFolder(std::move(programFolder))
{
}

CQuarnEditImpJpgApp::~CQuarnEditImpJpgApp()
{
    ExitInstance();
}

bool CQuarnEditImpJpgApp::InitInstance()
{
    if (m_programFolder.isEmpty())
        return false;
    const DataFolderChoice folders = ChooseDataFolder(QStringLiteral("QuarnEditImpJpg.ini"));
    if (!platform::LoadProgramBundle(m_bundle, QStringLiteral("QuarnEditImpJpgRes"), m_ui, m_programFolder))
        return false;
    if (!platform::FindInFolder(m_programFolder, QStringLiteral("QuarnEdit.dbt"))) {
        m_ui.messageBox(kNoTemplate, platform::MessageIcon::None);
        return false;
    }
    QImage splash;
    splash.loadFromData(m_bundle.readFile(QStringLiteral("bitmaps/%1.png").arg(kSplashBitmap)), "PNG");
    m_splash = std::make_unique<CSplashThread>(QPixmap::fromImage(splash));
    // The splash is optional: if its thread does not start, the pointer is emptied and HideSplash
    // has nothing to close.
    if (!m_splash->Start())
        m_splash.reset();

    QString title = platform::LoadStr(kProgramTitle);
    if (const QString subtitle = platform::LoadStr(kProgramSubtitle); !subtitle.isEmpty())
        title += QLatin1Char(' ') + subtitle;
    ImportDialogContext context;
    context.ui = &m_ui;
    context.programFolder = m_programFolder;
    context.dataFolder = folders.dataFolder;
    context.ownIniPath = folders.iniPath;
    context.title = title;
    context.bundle = &m_bundle;
    context.threadCount = std::max(QThread::idealThreadCount(), 1);
    // The dialog is also the context object of the timer below, so destroying it early cancels the
    // pending HideSplash.
    m_dialog = std::make_unique<CImportDlg>(std::move(context));
    // The splash closes about a second after the dialog shows.
    QTimer::singleShot(1000, m_dialog.get(), [this] { HideSplash(); });
    return true;
}

int CQuarnEditImpJpgApp::Run()
{
    return platform::ExecActive(*m_dialog);
}

void CQuarnEditImpJpgApp::HideSplash()
{
    if (m_splash)
        m_splash->Close();
    m_splash.reset();
}

void CQuarnEditImpJpgApp::ExitInstance()
{
    HideSplash();
    // The dialog keeps a pointer to m_bundle, so it must go before the bundle is unloaded. The
    // string table is taken out first for the same reason of order.
    m_dialog.reset();
    if (m_bundle.isLoaded()) {
        platform::InstallStringTable(nullptr);
        m_bundle.unload();
    }
}
