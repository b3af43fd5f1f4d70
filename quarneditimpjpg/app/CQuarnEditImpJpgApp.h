#pragma once

#include "strings/ResourceBundle.h"

#include <QString>

#include <memory>

class CImportDlg;
class CSplashThread;

namespace platform {
class UiServices;
}

// The picture importer's application object: data folder and own ini, the
// resource bundle, the template check, the splash screen, then the import
// dialog, whose end ends the program.
class CQuarnEditImpJpgApp {
public:
    CQuarnEditImpJpgApp(platform::UiServices& ui, QString programFolder);
    ~CQuarnEditImpJpgApp();

    // False when the program must end at once.
    bool InitInstance();
    // Runs the dialog until it closes.
    int Run();
    void ExitInstance();

    CImportDlg* Dialog() const { return m_dialog.get(); }

private:
    void HideSplash();

    platform::UiServices& m_ui;
    QString m_programFolder;
    platform::ResourceBundle m_bundle;
    std::unique_ptr<CSplashThread> m_splash;
    std::unique_ptr<CImportDlg> m_dialog;
};
