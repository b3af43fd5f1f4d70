/*
 * Takes printers from a source function and spreads each over four parallel lists, where one index
 * means the same printer in all of them.
 */
#include "CPrinterList.h"

#include <QPrinterInfo>

QList<PrinterEntry> InstalledPrinters()
{
    QList<PrinterEntry> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers.append({info.printerName(), info.location(), QString(), QString()});
    return printers;
}

CPrinterList::CPrinterList() : CPrinterList(InstalledPrinters) {}

CPrinterList::CPrinterList(const Source& source)
{
    // Every list grows by one per printer, empty values included, which keeps the indexes aligned
    // with m_count.
    for (const PrinterEntry& printer : source()) {
        m_names.append(printer.name);
        m_locations.append(printer.location);
        m_shares.append(printer.share);
        m_ports.append(printer.port);
        ++m_count;
    }
}
