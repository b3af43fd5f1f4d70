#pragma once

#include "IPrinterChoice.h"

class QWidget;

// The system's print dialog (printing to a file is one of its choices).
class QtPrinterChoice final : public IPrinterChoice
{
public:
    explicit QtPrinterChoice(QWidget* parent = nullptr) : m_parent(parent) {}
    bool ChoosePrinter(QPrinter& printer, int32_t& fromPage, int32_t& toPage, int32_t minPage,
                       int32_t maxPage) override;

private:
    QWidget* m_parent;
};
