#pragma once

#include "CEditorState.h"
#include "CQuarnEditDoc.h"
#include "EditorContext.h"
#include "VornikModule.h"
#include "strings/ResourceBundle.h"
#include "ui/SystemClock.h"

#include <QFont>
#include <QImage>
#include <QLibrary>
#include <QString>

#include <functional>
#include <memory>

class CMainFrame;
class CQuarnEditView;
class CSplashThread;

namespace platform {
class UiServices;
}

// The catalogue editor's application object: it starts the program (data
// folder and own ini, the older-catalogue library, the resource bundle, the
// template, XML support, the splash screen, the main window with document
// and view) and stops it.
class CQuarnEditApp {
public:
    // Tells whether XML catalogues can be read and written.
    using XmlProbe = std::function<bool()>;

    // The services are borrowed. programFolder: where the bundle, the
    // template and the libraries lie; runtimeFolder: where the main program
    // leaves its hand-over.
    CQuarnEditApp(platform::UiServices& ui, QString programFolder, QString runtimeFolder);
    ~CQuarnEditApp();
    CQuarnEditApp(const CQuarnEditApp&) = delete;
    CQuarnEditApp& operator=(const CQuarnEditApp&) = delete;

    void SetXmlProbe(XmlProbe probe) { m_xmlProbe = std::move(probe); }
    // How long the splash shows before the main window is built; 1000 ms.
    void SetSplashDelay(int milliseconds) { m_splashDelayMs = milliseconds; }

    // False when the program must end (ExitInstance then runs).
    bool InitInstance();
    // Frees the older-catalogue library last. Returns 0.
    int ExitInstance();

    void ShowSplash();
    void HideSplash();
    void OnAppAbout();

    CMainFrame* MainFrame() const { return m_frame.get(); }
    CQuarnEditView* View() const { return m_view; }
    CEditorState& State() { return *m_state; }
    CQuarnEditDoc& Document() { return m_document; }
    const QString& DataFolder() const { return m_dataFolder; }
    const QString& OwnIniPath() const { return m_ownIniPath; }
    bool IsXmlSupported() const { return m_xmlSupported; }
    bool IsOlderImportAvailable() const { return m_vornik.isLoaded(); }
    QWidget* SplashWindow() const;

private:
    void LoadOlderCatalogueLibrary();
    QImage Bitmap(int id) const;
    bool CreateMainWindow();

    platform::UiServices& m_ui;
    platform::SystemClock m_clock;
    QString m_programFolder;
    QString m_runtimeFolder;
    XmlProbe m_xmlProbe;
    int m_splashDelayMs = 1000;

    QFont m_comboFont;
    std::unique_ptr<CSplashThread> m_splash;
    bool m_xmlSupported = false;
    QLibrary m_vornik;
    VornikModule m_vornikModule{m_vornik};
    QString m_dataFolder;
    QString m_ownIniPath;
    platform::ResourceBundle m_bundle;
    std::unique_ptr<CEditorState> m_state;
    CQuarnEditDoc m_document;
    std::unique_ptr<CMainFrame> m_frame;
    CQuarnEditView* m_view = nullptr; // owned by the frame
};
