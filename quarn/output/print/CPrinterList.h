#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// One installed printer as the print system names it.
struct PrinterEntry
{
    QString name;
    QString location;
    QString share;
    QString port;
};

// The printers of this machine, filled once when the application first asks.
// The print system gives no share or port names here, so those stay empty.
class CPrinterList
{
public:
    using Source = std::function<QList<PrinterEntry>()>;

    // The printers the print system knows.
    CPrinterList();
    // The printers a source gives (tests); none when it gives none.
    explicit CPrinterList(const Source& source);

    QStringList m_names;
    QStringList m_locations;
    QStringList m_shares;
    QStringList m_ports;
    int32_t m_count = 0;
};

// The print system's printers (QPrinterInfo).
QList<PrinterEntry> InstalledPrinters();
