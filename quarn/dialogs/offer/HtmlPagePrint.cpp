/*
 * Lays the document out once for the job's drawing area and then draws single pages from that
 * layout, so Paginate must have run before the first PrintPage.
 */
#include "HtmlPagePrint.h"

#include <QPainter>

HtmlPagePrint::HtmlPagePrint(platform::UiServices& ui, IPrinterChoice& printers, const QTextDocument& document,
                             const QString& header, const QString& footer)
    : CPrintJob(ui, printers), m_layout(document, header, footer)
{
}

void HtmlPagePrint::Paginate(QPainter& painter, PrintInfo& info)
{
    info.maxPage = m_layout.Layout(*painter.device(), info.drawRect);
}

void HtmlPagePrint::PrintPage(QPainter& painter, PrintInfo& info)
{
    m_layout.DrawPage(painter, info.currentPage);
}
