#pragma once

#include "budget/ITablePrintSettings.h"

class CQuarnDoc;
class PrinterDefaults;
class QWidget;

namespace platform {
class UiServices;
}

// The budgets' print settings asked through "Tisk rozpočtu pokládky": the
// dialog starts from the document's [Print] settings, and its OK stores
// them into the document's settings and the ini file.
class DialogTablePrintSettings final : public ITablePrintSettings
{
public:
    // printers: the application's printer settings behind "Nastavení tisku...".
    DialogTablePrintSettings(platform::UiServices& ui, CQuarnDoc& document, PrinterDefaults* printers,
                             QWidget* parent = nullptr)
        : m_ui(ui), m_document(document), m_printers(printers), m_parent(parent)
    {
    }

    bool Ask(const QString& caption, bool showTableKind, TablePrintOptions& options) override;

private:
    platform::UiServices& m_ui;
    CQuarnDoc& m_document;
    PrinterDefaults* m_printers;
    QWidget* m_parent;
};
