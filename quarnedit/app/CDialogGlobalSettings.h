#pragma once

#include "CEditorDialog.h"

namespace platform {
class UiServices;
}

// "Nastavení programu": where the main program's ini file lies. The field
// is read-only; the button chooses the file.
class CDialogGlobalSettings : public CEditorDialog {
    Q_OBJECT
public:
    CDialogGlobalSettings(platform::UiServices& ui, const QString& mainIniPath, QWidget* parent = nullptr);

    QString MainIniPath() const;

private:
    void OnBrowse();

    platform::UiServices& m_ui;
};
