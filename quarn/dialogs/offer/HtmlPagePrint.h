#pragma once

#include "HtmlPageLayout.h"

#include "CPrintJob.h"

// The browser's page printed through the print job: the printer dialog, the
// progress, the pages of HtmlPageLayout.
class HtmlPagePrint : public CPrintJob
{
public:
    HtmlPagePrint(platform::UiServices& ui, IPrinterChoice& printers, const QTextDocument& document,
                  const QString& header, const QString& footer);

protected:
    void Paginate(QPainter& painter, PrintInfo& info) override;
    void PrintPage(QPainter& painter, PrintInfo& info) override;

private:
    HtmlPageLayout m_layout;
};
