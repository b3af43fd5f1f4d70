/*
 * Carries the printer, paper and orientation from the kept settings to a QPrinter and back.
 */
#include "PrinterDefaults.h"

#include <QPrinter>
#include <QPrinterInfo>

void PrinterDefaults::ApplyTo(QPrinter& printer) const
{
    // Naming an installed printer switches a QPrinter to native output, so one already set to
    // write a PDF is left alone.
    if (!printerName.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat
        && !QPrinterInfo::printerInfo(printerName).isNull())
        printer.setPrinterName(printerName);
    if (pageSize)
        printer.setPageSize(*pageSize);
    printer.setPageOrientation(orientation);
}

void PrinterDefaults::KeepSetup(const QPrinter& printer)
{
    KeepChoice(printer);
    orientation = printer.pageLayout().orientation();
}

void PrinterDefaults::KeepChoice(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::NativeFormat)
        printerName = printer.printerName();
    pageSize = printer.pageLayout().pageSize();
}
