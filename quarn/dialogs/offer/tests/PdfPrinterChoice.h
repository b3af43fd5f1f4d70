#pragma once
// The print dialog of the offer's tests: answered with a PDF file, with a
// look at the caller's state while it is open.
#include "IPrinterChoice.h"

#include <QPrinter>

#include <functional>
#include <utility>

class PdfPrinterChoice : public IPrinterChoice
{
public:
    explicit PdfPrinterChoice(QString path, std::function<void()> whileOpen = {})
        : m_path(std::move(path)), m_whileOpen(std::move(whileOpen))
    {
    }
    bool ChoosePrinter(QPrinter& printer, int32_t&, int32_t&, int32_t, int32_t) override
    {
        ++asked;
        if (m_whileOpen)
            m_whileOpen();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        return true;
    }
    int asked = 0;

private:
    QString m_path;
    std::function<void()> m_whileOpen;
};
