#pragma once

#include "CEditorDialog.h"

namespace platform {
class UiServices;
}

// "Nastavení parametrů pro otevření": the password, the user's
// identification and the texture root with which a database is opened.
// It has only OK; the close box ends it without.
class CDialogPassword : public CEditorDialog {
    Q_OBJECT
public:
    struct Values {
        QString password;
        QString identification;
        QString textureRoot;
    };

    // browseStartFolder: where the texture-root browser starts.
    CDialogPassword(platform::UiServices& ui, const Values& values, QString browseStartFolder,
                    QWidget* parent = nullptr);

    Values Fields() const;

private:
    void OnBrowse();

    platform::UiServices& m_ui;
    QString m_browseStartFolder;
};
