#pragma once

#include "PrinterDefaults.h"

#include "ui/ModalDialog.h"

class QWidget;

namespace platform {
class UiServices;
}

// The print setup: printer, paper and orientation for the following print
// dialogs. Scripts set the field "Orientation" ("Landscape" or "Portrait").
class PrintSetupDialog final : public platform::ModalDialog
{
public:
    PrintSetupDialog(const PrinterDefaults& defaults, QWidget* parent) : m_settings(defaults), m_parent(parent) {}

    QString dialogName() const override;
    int execModal() override;
    bool setFieldValue(const QString& field, const QVariant& value) override;

    const PrinterDefaults& Settings() const { return m_settings; }

private:
    PrinterDefaults m_settings;
    QWidget* m_parent;
};

// Runs the print setup; the application's settings change only on OK.
void RunPrintSetup(platform::UiServices& ui, PrinterDefaults& defaults, QWidget* parent = nullptr);
