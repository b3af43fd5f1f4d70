#pragma once

#include "ui/ModalDialog.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QLineEdit;

namespace platform {
class UiServices;
}

// The importer's "Nastavení": where the main program's ini file lies and
// which method rescales the pictures (the list position is the method).
class CDialogGlobalSettings : public QDialog, public platform::ModalDialog {
    Q_OBJECT
public:
    CDialogGlobalSettings(platform::UiServices& ui, const QString& mainIniPath, int32_t method,
                          QWidget* parent = nullptr);

    QString MainIniPath() const;
    int32_t Method() const;

    QString dialogName() const override { return QStringLiteral("CDialogGlobalSettings"); }
    int execModal() override;
    bool setFieldValue(const QString& field, const QVariant& value) override;

private:
    void OnBrowseIni();

    platform::UiServices& m_ui;
    QLineEdit* m_path = nullptr;
    QComboBox* m_method = nullptr;
};
