#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <optional>

class QPrinter;

// The application's printer settings: the printer, paper and orientation the
// print setup chose. Every print dialog starts from them, and the printer and
// paper a print dialog confirms become the next dialog's start.
class PrinterDefaults
{
public:
    // Empty: the system's default printer.
    QString printerName;
    // None: the printer's own paper.
    std::optional<QPageSize> pageSize;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    // A printer that is no longer installed is left to the system's default.
    void ApplyTo(QPrinter& printer) const;
    // What the print setup chose: printer, paper and orientation.
    void KeepSetup(const QPrinter& printer);
    // What a job's print dialog chose: printer and paper. The orientation is
    // the job's own (a table may print across the page for itself only).
    void KeepChoice(const QPrinter& printer);
};
