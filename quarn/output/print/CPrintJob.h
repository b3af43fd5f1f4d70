#pragma once

#include <QPrinter>
#include <QRect>
#include <QString>

#include <cstdint>

class IPrinterChoice;
class PrinterDefaults;
class QPainter;
class QWidget;

namespace platform {
class Clock;
class UiServices;
}

// What a job knows while it runs: the pages and the area to draw on, in the
// printer's device units.
struct PrintInfo
{
    int32_t minPage = 1;
    int32_t maxPage = 65535;
    int32_t fromPage = 1;
    int32_t toPage = 65535;
    int32_t currentPage = 1;
    QRect drawRect;
    QPrinter* printer = nullptr;
};

// A print job on the GUI thread: the print dialog, the document, the pages
// with a progress dialog whose cancel aborts the document. What is printed
// and how many pages there are is the subclass's.
class CPrintJob
{
public:
    CPrintJob(platform::UiServices& ui, IPrinterChoice& printers);
    virtual ~CPrintJob();
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    // Returns when the job has ended, was cancelled or did not start.
    void Print();

    // Owner of the progress dialog; its window is disabled while pages go out.
    QWidget* m_pParentWnd = nullptr;
    // The document's name for the print system and the progress dialog.
    QString m_strTitle;
    // The application's printer settings: the print dialog starts from them
    // and keeps the printer and paper chosen there. Null: the system's default.
    PrinterDefaults* m_pPrinterDefaults = nullptr;
    // This job prints across the page, whatever the kept settings say.
    bool m_bLandscape = false;
    // Times the pages for the time left; null: the system's steady clock.
    const platform::Clock* m_pClock = nullptr;

protected:
    virtual void PrintPage(QPainter& painter, PrintInfo& info);
    virtual void EndPrinting(QPainter& painter, PrintInfo& info);
    virtual void Paginate(QPainter& painter, PrintInfo& info);
    // Whether to print at all; the base asks the print dialog unless direct.
    virtual bool PreparePrinting(PrintInfo& info, bool direct);
    // The print dialog over the job's pages; false when cancelled.
    bool DoPreparePrinting(PrintInfo& info);

    QPrinter& Printer() { return m_printer; }

private:
    platform::UiServices& m_ui;
    IPrinterChoice& m_printers;
    QPrinter m_printer;
};
