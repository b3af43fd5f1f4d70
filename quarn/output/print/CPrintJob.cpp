#include "CPrintJob.h"

#include "CDialogPrintStatus.h"
#include "IPrinterChoice.h"
#include "PrintProgress.h"
#include "PrinterDefaults.h"

#include "filewrite/OutputFiles.h"
#include "files/FileMadeAside.h"
#include "strings/ResStrings.h"
#include "ui/Clock.h"
#include "ui/UiServices.h"
#include "DocumentStringIds.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPainter>
#include <QScopeGuard>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

enum : uint32_t {
    kStrPrintCaption = 700,
    kStrPrintJob = 701,
    kStrPrintPage = 702,
};

// The last line of a whole PDF document.
const QByteArray kPdfEnd = QByteArrayLiteral("%%EOF\n");

// The print system's own complaint when it refuses a document.
const QString kPrintNotStarted = QStringLiteral("Tiskovou úlohu se nepodařilo zahájit.");

// Lets the progress dialog's cancel and the repaints through while pages go
// out; false once the user cancelled.
bool PrintAbortProc()
{
    if (!CDialogPrintStatus::AbortRequested())
        QCoreApplication::processEvents();
    return !CDialogPrintStatus::AbortRequested();
}

QRect WholePrintableArea(const QPrinter& printer) { return QRect(0, 0, printer.width(), printer.height()); }

// The owner's window stays disabled while the job runs, whatever ends it.
class DisabledWindow
{
public:
    explicit DisabledWindow(QWidget* owner) : m_window(owner ? owner->window() : nullptr)
    {
        if (m_window)
            m_window->setEnabled(false);
    }
    ~DisabledWindow()
    {
        if (m_window)
            m_window->setEnabled(true);
    }
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

private:
    QWidget* m_window;
};

} // namespace

CPrintJob::CPrintJob(platform::UiServices& ui, IPrinterChoice& printers) : m_ui(ui), m_printers(printers) {}

CPrintJob::~CPrintJob() = default;

void CPrintJob::PrintPage(QPainter&, PrintInfo&) {}

void CPrintJob::EndPrinting(QPainter&, PrintInfo&) {}

void CPrintJob::Paginate(QPainter&, PrintInfo&) {}

bool CPrintJob::PreparePrinting(PrintInfo& info, bool direct) { return direct || DoPreparePrinting(info); }

bool CPrintJob::DoPreparePrinting(PrintInfo& info)
{
    if (info.minPage > info.maxPage)
        info.maxPage = info.minPage;
    info.fromPage = info.minPage;
    info.toPage = info.maxPage;
    return m_printers.ChoosePrinter(m_printer, info.fromPage, info.toPage, info.minPage, info.maxPage);
}

void CPrintJob::Print()
{
    PrintInfo info;
    info.printer = &m_printer;
    if (m_pPrinterDefaults)
        m_pPrinterDefaults->ApplyTo(m_printer);
    if (m_bLandscape)
        m_printer.setPageOrientation(QPageLayout::Landscape);
    if (!PreparePrinting(info, false))
        return;
    if (m_pPrinterDefaults)
        m_pPrinterDefaults->KeepChoice(m_printer);
    m_printer.setDocName(m_strTitle);
    const QString targetFile = m_printer.outputFileName();
    const bool toFile = !targetFile.isEmpty();
    const QString port = toFile ? QString() : m_printer.printerName();
    // A print into a file goes aside first and replaces the file only when
    // every page is in it: a cancel, a failure or a full disk leaves the
    // earlier file as it was.
    // Beside the target and named as its temporary files are, so that
    // what a killed print left goes with the next write of the target.
    std::unique_ptr<platform::FileMadeAside> aside;
    QString madeFile;
    if (toFile) {
        aside = std::make_unique<platform::FileMadeAside>(targetFile);
        madeFile = aside->Path();
        m_printer.setOutputFileName(madeFile);
    }
    const auto pointBack = qScopeGuard([this, toFile, &targetFile] {
        if (toFile)
            m_printer.setOutputFileName(targetFile);
    });

    DisabledWindow disabled(m_pParentWnd);
    CDialogPrintStatus status(m_pParentWnd);
    status.SetJob(platform::LoadStr(kStrPrintCaption).arg(m_strTitle),
                  platform::FormatResStr(kStrPrintJob, m_strTitle, m_printer.printerName(), port));
    QPainter painter;
    if ((toFile && madeFile.isEmpty()) || !painter.begin(&m_printer)) {
        EndPrinting(painter, info);
        m_ui.messageText(kPrintNotStarted, platform::MessageIcon::Exclamation);
        return;
    }
    info.drawRect = WholePrintableArea(m_printer);
    Paginate(painter, info);

    const PageRun run = PageRunOf(info.fromPage, info.toPage, info.minPage, info.maxPage);
    QElapsedTimer steady;
    steady.start();
    const QDateTime start = m_pClock ? m_pClock->now() : QDateTime();
    const auto elapsedMs = [&] { return m_pClock ? start.msecsTo(m_pClock->now()) : steady.elapsed(); };
    int64_t averageMs = 0;
    bool aborted = false;
    int32_t k = 1;
    for (info.currentPage = run.first; info.currentPage != run.end; info.currentPage += run.step, ++k) {
        status.ShowPage(k, run.count,
                        platform::FormatResStr(kStrPrintPage, k, run.count, RemainingTimeText(k, run.count, averageMs)));
        if (k > 1 && !m_printer.newPage()) {
            aborted = true;
            break;
        }
        info.drawRect = WholePrintableArea(m_printer);
        painter.save();
        PrintPage(painter, info);
        painter.restore();
        if (!PrintAbortProc()) {
            aborted = true;
            break;
        }
        averageMs = elapsedMs() / k;
    }
    if (aborted)
        m_printer.abort();
    painter.end();
    EndPrinting(painter, info);
    if (aborted || !toFile)
        return;
    // The PDF writer does not tell when the disk refused its writes; a
    // document cut short lacks its end mark.
    const QByteArray complete = m_printer.outputFormat() == QPrinter::PdfFormat ? kPdfEnd : QByteArray();
    if (const std::optional<QString> refusal = MoveOutputFile(madeFile, targetFile, complete))
        m_ui.messageBox(kStrFileNotSaved, *refusal, platform::MessageIcon::Exclamation);
}
