#pragma once

#include "CInstanceLimit.h"
#include "CommandTable.h"
#include "ICommandTarget.h"
#include "CAppLog.h"
#include "CPrinterList.h"
#include "PrinterDefaults.h"
#include "strings/ResourceBundle.h"

#include <QFont>
#include <QLibrary>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CDialogTilePanel;
class CMainFrame;
class CSplashThread;
class CViewStartUpLink;
class IDesignView;
class IHostWindow;
class HostLinkConnection;
class IProjectDocument;
class OutputCommands;
class IStartChoiceDialog;

namespace platform {
class ProcessLauncher;
class UiServices;
} // namespace platform

// The application object of the main program: it starts the program (data
// folder and ini file, log, instance limit, resource bundle, the optional
// libraries, the command line, the splash screen, the main frame with the
// document and the view), stops it, and handles the application's commands
// (About, File Open, Save and Save As, print setup), handing the rest to the
// output commands (exports, offer, printing, reports). One exists per process;
// what needs it is handed it when it is made.
class CQuarnApp : public ICommandTarget {
public:
    // The instance limit's base name; its slots are "<base>_0" and "<base>_1".
    static constexpr char16_t kInstanceBase[] = u"Global\\{0979E6C3-1AF2-11D6-A681-0020182E43E5}";
    static constexpr int32_t kInstanceSlots = 2;

    using DocumentFactory = std::function<std::unique_ptr<IProjectDocument>(CQuarnApp&)>;
    using ViewFactory = std::function<std::unique_ptr<IDesignView>(CQuarnApp&)>;
    using StartChoiceFactory = std::function<std::unique_ptr<IStartChoiceDialog>(CQuarnApp&)>;
    // Host-macro mode's connection to the host: false after a failure, its
    // reason in hostLinkErrorText.
    using HostConnector = std::function<bool(CQuarnApp&)>;

    // The services are borrowed and must outlive the object. programFolder:
    // where the bundle and the libraries loaded by name lie;
    // runtimeFolder: the instance locks and the hand-over.
    CQuarnApp(platform::UiServices& ui, platform::ProcessLauncher& launcher, QString programFolder,
              QString runtimeFolder);
    ~CQuarnApp() override;
    CQuarnApp(const CQuarnApp&) = delete;
    CQuarnApp& operator=(const CQuarnApp&) = delete;

    // The document and view the start-up builds; by default the project
    // document (CProjectDocumentLink) and the design view (CQuarnView).
    void SetDocumentFactory(DocumentFactory factory) { m_documentFactory = std::move(factory); }
    void SetViewFactory(ViewFactory factory) { m_viewFactory = std::move(factory); }
    // The start-choice dialog of the view's first focus; none by default.
    void SetStartChoiceFactory(StartChoiceFactory factory) { m_startChoiceFactory = std::move(factory); }
    // The host link makes the connection; without a connector host-macro
    // mode starts without one.
    void SetHostConnector(HostConnector connector) { m_hostConnector = std::move(connector); }
    // How long the start-up lets the splash show before it builds the main
    // window. None unless changed: the splash paints once and stays up while
    // the main window is built, which a wait would only delay.
    void SetSplashDelay(int milliseconds) { m_splashDelayMs = milliseconds; }

    // Starts the program; false when it must end (ExitInstance then runs).
    // arguments: the command line without the program's name.
    bool InitInstance(const QStringList& arguments);
    // Stops it: libraries, bundle, log. Returns 0.
    int ExitInstance();

    // The end of the start-up, at the view's first focus: the theme, the
    // main window maximised and painted (the host shows it in host-macro
    // mode), the splash closed.
    void ShowMainWindowAtStartUp();
    void CloseSplash();
    std::unique_ptr<IStartChoiceDialog> MakeStartChoice();
    bool ConnectHost();
    // The connection the program makes in host-macro mode (HostLinkConnection).
    bool ConnectToHost();
    bool StartSplash();

    // The window switching with the host ([Domal] WindowMode): 0 the two
    // programs replace each other, 1 only this program hides while the host
    // is in front, 2 neither hides.
    void SwitchToDomal(IHostWindow& host);
    void SwitchToQuarn(IHostWindow& host);

    void OpenLog(const QString& fileName);
    void Log(const QString& text);

    // Commands of the application, then those of the output commands.
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, CommandState& state) override;
    // The application's own commands (CQuarnAppCommands.cpp).
    static const CommandTable<CQuarnApp>& Commands();
    void OnAppAbout();
    void OpenProject();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFilePrintSetup();
    // 0 when printing is possible (on the default printer, or into a PDF file
    // when no printer is installed), else -1 after message 47 or 48.
    int CheckPrinter();

    // State that the other parts read.
    const QString& DataFolder() const { return m_dataFolder; }
    const QString& IniPath() const { return m_iniPath; }
    // On a first start, the common defaults the settings make the ini file from.
    const QString& IniDefaults() const { return m_iniDefaults; }
    const QString& ProgramFolder() const { return m_programFolder; }
    const QString& MainWindowTitle() const { return m_mainTitle; }
    const QString& ShortTitle() const { return m_shortTitle; }
    const QString& LongTitle() const { return m_longTitle; }
    bool IsHostMacroMode() const { return m_hostMacroMode; }
    int32_t InstanceIndex() const { return m_instanceIndex; }
    bool IsDxfLibraryPresent() const { return m_dxfPresent; }
    platform::ProcessLauncher& Launcher() { return m_launcher; }
    bool IsConversionAvailable() const { return m_conversionAvailable; }
    // The active-tile panel over the design view; null without one.
    CDialogTilePanel* TilePanel();
    QLibrary& OlderCatalogueLibrary() { return m_vornik; }
    // Printing is possible: checked when first asked, or once the main
    // window has shown (the print system's libraries take a quarter of a
    // second to load, which the first window does not wait for).
    bool IsPrinterAvailable() const;
    // The printer settings every print dialog starts from (print setup).
    PrinterDefaults& PrinterSettings() { return m_printerDefaults; }
    // Made when first asked.
    const CPrinterList& Printers() const;
    const QFont& ApplicationFont() const { return m_font; }
    const platform::ResourceBundle& Bundle() const { return m_bundle; }
    CMainFrame* MainFrame() { return m_frame.get(); }
    // The splash window while the start-up runs, else null.
    QWidget* SplashWindow() const;
    IProjectDocument* Document() { return m_document.get(); }
    const IProjectDocument* Document() const { return m_document.get(); }
    CAppLog& AppLog() { return m_log; }
    platform::UiServices& Ui() { return m_ui; }

    // Fields the host link and the converter write.
    bool quietFlag = false;
    bool batchFlag = false;
    QString converterText;
    QString hostLinkErrorText;
    int32_t hostLinkErrorCode = 0;

private:
    bool TakeInstanceSlot();
    bool LoadResourceBundle();
    void CheckOptionalLibraries();
    void LoadOlderCatalogueLibrary();
    void SetTitles(bool hostMacroMode);
    bool CreateMainWindow();
    // The default view factory.
    static std::unique_ptr<IDesignView> MakeDesignView(CQuarnApp& app);
    void WaitForSplash();
    QPixmap Bitmap(int id) const;
    int32_t WindowMode() const;
    // CheckPrinter's check, without keeping its answer.
    bool PrinterUsable() const;

    platform::UiServices& m_ui;
    platform::ProcessLauncher& m_launcher;
    QString m_programFolder;
    QString m_runtimeFolder;
    DocumentFactory m_documentFactory;
    ViewFactory m_viewFactory;
    StartChoiceFactory m_startChoiceFactory;
    HostConnector m_hostConnector;
    std::unique_ptr<HostLinkConnection> m_hostLinkConnection;
    int m_splashDelayMs = 0;

    QFont m_font;
    CInstanceLimit m_instanceLimit;
    platform::ResourceBundle m_bundle;
    QLibrary m_vornik;
    CAppLog m_log;
    std::unique_ptr<CSplashThread> m_splash;
    std::unique_ptr<IProjectDocument> m_document;
    // The view's start-up completion; outlives the view the frame owns.
    std::unique_ptr<CViewStartUpLink> m_startUpLink;
    // The exports, offer, printing and reports over the project document and
    // the design view; none without a project document. Ended before the
    // frame, which owns the view they draw through.
    std::unique_ptr<OutputCommands> m_outputCommands;
    std::unique_ptr<CMainFrame> m_frame;
    // A child of the design view, which owns it.
    QPointer<CDialogTilePanel> m_tilePanel;

    QString m_dataFolder;
    QString m_iniPath;
    QString m_iniDefaults;
    QString m_mainTitle;
    QString m_shortTitle;
    QString m_longTitle;
    bool m_hostMacroMode = false;
    int32_t m_instanceIndex = 0;
    bool m_dxfPresent = false;
    bool m_conversionAvailable = false;
    // None until the printer was checked.
    mutable std::optional<bool> m_printerAvailable;
    PrinterDefaults m_printerDefaults;
    mutable std::optional<CPrinterList> m_printers;
};
