#pragma once

#include "CEditorDialog.h"

namespace platform {
class UiServices;
}

// "Změnit heslo MDB": a database, its old password, the new one and the
// new one again. The caller checks the fields after OK and shows the
// dialog again, with what was typed, while they do not pass.
class CDialogPasswordChange : public CEditorDialog {
    Q_OBJECT
public:
    struct Values {
        QString databasePath;
        QString oldPassword;
        QString newPassword;
        QString verification;
    };

    explicit CDialogPasswordChange(platform::UiServices& ui, QWidget* parent = nullptr);

    Values Fields() const;

private:
    void OnBrowse();

    platform::UiServices& m_ui;
};
