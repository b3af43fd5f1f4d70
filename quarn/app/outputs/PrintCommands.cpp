/*
 * Prints the project on one page, from the print dialog or from a preview. Both ways set a
 * QPrinter to 300 dots per inch, apply the application's settings and end in Print, which opens a
 * painter, measures the printable area and has OnPrint draw the header and then the picture. The
 * preview has no drawing code of its own: it calls back through two functions, so it shows the
 * page that would be printed.
 */
#include "PrintCommands.h"

#include "IOutputView.h"
#include "OutputDialogs.h"
#include "UiPrinterChoice.h"
#include "doc/CQuarnDoc.h"
#include "pattern/CPattern.h"
#include "ui/ActiveModal.h"
#include "ui/Clock.h"
#include "ui/ModalDialog.h"
#include "ui/UiServices.h"

#include <QDateTime>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <utility>

namespace {

// The header line of a printed page: first : second : third at (35, 35)
// with a rule under it across the page, inside the header band. Sizes
// follow the header band, so that the header looks the same at every
// printer resolution.
void PrintPageHeader(QPainter& painter, int pageWidth, const QString& first, const QString& second,
                     const QString& third)
{
    constexpr int kInset = 35;
    painter.save();
    QFont font = painter.font();
    // 200 / 4 gives letters of 50 pixels. The font must be set before the metrics are read, since
    // the rule is placed one line height below the text's top.
    font.setPixelSize(PrintCommands::kHeaderBand / 4);
    painter.setFont(font);
    // Width 0 makes a cosmetic pen: the rule stays one device pixel wide whatever the painter's
    // scale.
    painter.setPen(QPen(Qt::black, 0));
    const QString text = first + QStringLiteral(" : ") + second + QStringLiteral(" : ") + third;
    const int height = painter.fontMetrics().height();
    painter.drawText(QRect(kInset, kInset, pageWidth - 2 * kInset, height), Qt::AlignLeft | Qt::AlignTop, text);
    painter.drawLine(kInset, kInset + height, pageWidth - kInset, kInset + height);
    painter.restore();
}

// The preview of the printed page; its own button prints.
class PrintPreviewDialog final : public platform::ModalDialog
{
public:
    PrintPreviewDialog(QWidget* parent, std::function<void(QPrinter&)> prepare, std::function<void(QPrinter&)> print)
        : m_parent(parent), m_prepare(std::move(prepare)), m_print(std::move(print))
    {
    }
    QString dialogName() const override { return QStringLiteral("PrintPreview"); }
    int execModal() override
    {
        QPrinter printer;
        printer.setResolution(300);
        m_prepare(printer);
        QPrintPreviewDialog preview(&printer, m_parent);
        // The preview emits this signal whenever it needs the page, and again when its print
        // button is used, so m_print can run several times for one dialog.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [this](QPrinter* shown) { m_print(*shown); });
        return platform::ExecActive(preview) == QDialog::Accepted ? platform::kDialogOk : platform::kDialogCancel;
    }
    bool setFieldValue(const QString&, const QVariant&) override { return false; }

private:
    QWidget* m_parent;
    std::function<void(QPrinter&)> m_prepare;
    std::function<void(QPrinter&)> m_print;
};

} // namespace

PrintCommands::PrintCommands(CQuarnDoc& document, IOutputView& view, const OutputDialogFactories& dialogs)
    : m_doc(document), m_view(view), m_dialogs(dialogs)
{
}

bool PrintCommands::IsPrinterAvailable() const { return !m_dialogs.printerAvailable || m_dialogs.printerAvailable(); }

void PrintCommands::ApplyPrinterSettings(QPrinter& printer) const
{
    if (m_dialogs.applyPrinterSettings)
        m_dialogs.applyPrinterSettings(printer);
}

void PrintCommands::PrintPage(QPainter& painter, QSize page)
{
    // A page of 2400 × 3200 dots leaves the picture 2400 × 3000, starting at y = 200.
    m_view.PaintPrintedPicture(painter, QRect(0, kHeaderBand, page.width(), page.height() - kHeaderBand));
}

void PrintCommands::OnPrint(QPainter& painter, QSize page)
{
    const CQuarnDoc& doc = m_doc;
    const CPattern* pattern = doc.Project().patterns.Active();
    // Pattern design without an active pattern falls back to the document's title.
    const QString title = m_view.IsPatternMode() && pattern ? pattern->name : doc.Title();
    const QDate today = doc.Time().now().date();
    // Day and month are not padded: 5 March 2024 gives 5.3.2024.
    const QString date = QStringLiteral("%1.%2.%3").arg(today.day()).arg(today.month()).arg(today.year());
    painter.save();
    PrintPageHeader(painter, page.width(), doc.Settings().userInfo.company, title, date);
    PrintPage(painter, page);
    painter.restore();
}

void PrintCommands::OnFilePrint()
{
    QPrinter printer;
    printer.setResolution(300);
    ApplyPrinterSettings(printer);
    // The project is one page.
    int32_t fromPage = 1;
    int32_t toPage = 1;
    // A cancelled dialog ends here, before the choice is kept, so the application's printer
    // settings are not replaced.
    if (!UiPrinterChoice(m_doc.Ui(), m_view.Widget()).ChoosePrinter(printer, fromPage, toPage, 1, 1))
        return;
    if (m_dialogs.keepPrinterChoice)
        m_dialogs.keepPrinterChoice(printer);
    Print(printer);
}

void PrintCommands::OnFilePrintPreview()
{
    // Unlike OnFilePrint, this way never calls keepPrinterChoice.
    PrintPreviewDialog preview(
        m_view.Widget(), [this](QPrinter& printer) { ApplyPrinterSettings(printer); },
        [this](QPrinter& printer) { Print(printer); });
    m_doc.Ui().runModal(preview);
}

bool PrintCommands::Print(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Only the size is passed on: unless the printer is in full-page mode, the painter's origin
    // already lies at the corner of the printable area.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    OnPrint(painter, page.size());
    return painter.end();
}
