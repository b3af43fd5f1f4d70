#pragma once

#include "budget/ITablePrintSettings.h"

class CQuarnSettings;
class PrinterDefaults;
class QWidget;

namespace platform {
class UiServices;
}

// The budgets' print settings asked through "Tisk rozpočtu pokládky": the
// dialog starts from and stores into the settings' [Print] section.
class DialogTablePrintSettings final : public ITablePrintSettings
{
public:
    // printers: the application's printer settings behind "Nastavení tisku...".
    DialogTablePrintSettings(platform::UiServices& ui, CQuarnSettings& settings, PrinterDefaults* printers,
                             QWidget* parent = nullptr)
        : m_ui(ui), m_settings(settings), m_printers(printers), m_parent(parent)
    {
    }

    bool Ask(const QString& caption, bool showTableKind, TablePrintOptions& options) override;

private:
    platform::UiServices& m_ui;
    CQuarnSettings& m_settings;
    PrinterDefaults* m_printers;
    QWidget* m_parent;
};
