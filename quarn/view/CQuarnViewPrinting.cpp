// Printing the project: one page, a header band with the title, the company
// and the date, and the wall (or the pattern) fitted below it.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "UiPrinterChoice.h"
#include "doc/CQuarnDoc.h"
#include "pattern/CPattern.h"
#include "ui/Clock.h"
#include "ui/UiServices.h"

#include <QDateTime>
#include <QPainter>
#include <QPrinter>

void CQuarnView::PrintPage(QPainter& painter, QSize page)
{
    if (!m_doc)
        return;
    // The header band stays free at the top of the page.
    const QSize work = m_transform.workspaceSize;
    QSize picture(page.width(), page.height() - kPrintHeaderBand);
    m_transform.printMargin = true;
    const QPoint offset = m_transform.FitPrintArea(work, picture);
    m_transform.printMargin = false;
    painter.save();
    painter.setWindow(QRect(QPoint(0, 0), work));
    painter.setViewport(QRect(offset + QPoint(0, kPrintHeaderBand), picture));
    if (m_patternDesign)
        PaintPatternDesign(painter, SceneTarget::Printer);
    else
        PaintWallsAndAreas(painter, SceneTarget::Printer);
    painter.restore();
}

void CQuarnView::PrintPageHeader(QPainter& painter, int pageWidth, const QString& first, const QString& second,
                                const QString& third)
{
    // Sizes follow the header band, so that the header looks the same at
    // every printer resolution.
    constexpr int kInset = 35;
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(kPrintHeaderBand / 4);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 0));
    const QString text = first + QStringLiteral(" : ") + second + QStringLiteral(" : ") + third;
    const int height = painter.fontMetrics().height();
    painter.drawText(QRect(kInset, kInset, pageWidth - 2 * kInset, height), Qt::AlignLeft | Qt::AlignTop, text);
    painter.drawLine(kInset, kInset + height, pageWidth - kInset, kInset + height);
    painter.restore();
}

void CQuarnView::OnPrint(QPainter& painter, QSize page)
{
    if (!m_doc)
        return;
    const CPattern* pattern = m_doc->Project().patterns.Active();
    const QString title = m_patternDesign && pattern ? pattern->name : m_doc->Title();
    const QDate today = m_doc->Time().now().date();
    const QString date = QStringLiteral("%1.%2.%3").arg(today.day()).arg(today.month()).arg(today.year());
    painter.save();
    PrintPageHeader(painter, page.width(), m_doc->Settings().userInfo.company, title, date);
    PrintPage(painter, page);
    painter.restore();
}

bool CQuarnView::OnPrintCommand(int commandId)
{
    if ((commandId != cmd::kFilePrint && commandId != cmd::kFilePrintDirect) || !m_doc)
        return false;
    OnFilePrint();
    return true;
}

bool CQuarnView::UpdatePrintCommand(int commandId, CommandState& state) const
{
    if (commandId != cmd::kFilePrint)
        return false;
    state.enabled = m_doc != nullptr && IsPrinterAvailable();
    return true;
}

void CQuarnView::OnFilePrint()
{
    // The page is laid out in printer dots, the header band being 200 of
    // them: at 300 dots per inch about 17 mm, whatever the printer.
    QPrinter printer;
    printer.setResolution(300);
    ApplyPrinterSettings(printer);
    // The project is one page.
    int32_t fromPage = 1;
    int32_t toPage = 1;
    if (!UiPrinterChoice(m_doc->Ui(), this).ChoosePrinter(printer, fromPage, toPage, 1, 1))
        return;
    if (m_dialogs.keepPrinterChoice)
        m_dialogs.keepPrinterChoice(printer);
    Print(printer);
}

bool CQuarnView::Print(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    OnPrint(painter, page.size());
    return painter.end();
}
