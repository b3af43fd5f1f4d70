/*
 * Answers each paint request of Qt's preview by laying the document out afresh for the printer
 * handed over and drawing all its pages there.
 */
#include "HtmlPrintPreview.h"

#include "ui/ActiveModal.h"

#include <QPainter>

HtmlPrintPreview::HtmlPrintPreview(const QTextDocument& document, const QString& header, const QString& footer,
                                   QWidget* parent)
    : QPrintPreviewDialog(parent), m_layout(document, header, footer)
{
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PaintPages(*printer); });
}

int HtmlPrintPreview::execModal() { return platform::ExecActive(*this); }

int HtmlPrintPreview::PaintPages(QPrinter& printer)
{
    QPainter painter(&printer);
    const QRect page(0, 0, printer.width(), printer.height());
    const int pages = m_layout.Layout(printer, page);
    for (int number = 1; number <= pages; ++number) {
        // A printer starts out on its first page, so a break before page 1 would give a blank
        // sheet.
        if (number > 1)
            printer.newPage();
        m_layout.DrawPage(painter, number);
    }
    return pages;
}
