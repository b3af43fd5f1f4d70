#pragma once

#include "IPrinterChoice.h"

namespace platform {
class UiServices;
}
class QWidget;

// The system's print dialog run through UiServices, so that a script can
// answer it: its field "OutputFile" prints into that PDF file.
class UiPrinterChoice final : public IPrinterChoice
{
public:
    UiPrinterChoice(platform::UiServices& ui, QWidget* parent) : m_ui(ui), m_parent(parent) {}
    bool ChoosePrinter(QPrinter& printer, int32_t& fromPage, int32_t& toPage, int32_t minPage,
                       int32_t maxPage) override;

private:
    platform::UiServices& m_ui;
    QWidget* m_parent;
};
