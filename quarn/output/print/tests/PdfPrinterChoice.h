#pragma once

#include "IPrinterChoice.h"

#include <QPrinter>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// Answers the print dialog with a PDF file on A4 and, when given, the pages.
// Notes how the printer stood when the dialog was asked; whileOpen looks at
// the caller's state while the dialog is up.
class PdfPrinterChoice final : public IPrinterChoice
{
public:
    explicit PdfPrinterChoice(QString path, std::function<void()> whileOpen = {})
        : m_path(std::move(path)), m_whileOpen(std::move(whileOpen))
    {
    }
    bool ChoosePrinter(QPrinter& printer, int32_t& fromPage, int32_t& toPage, int32_t, int32_t) override
    {
        ++asked;
        orientationAsked = printer.pageLayout().orientation();
        if (m_whileOpen)
            m_whileOpen();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        if (pages) {
            fromPage = pages->first;
            toPage = pages->second;
        }
        return true;
    }

    int asked = 0;
    QPageLayout::Orientation orientationAsked = QPageLayout::Portrait;
    std::optional<std::pair<int32_t, int32_t>> pages;

private:
    QString m_path;
    std::function<void()> m_whileOpen;
};
