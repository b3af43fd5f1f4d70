#pragma once

#include <QString>

#include <cstdint>

// What the print settings dialog of the budgets answers: the table chosen,
// the switches, the margins and the fonts of a table printout.
struct TablePrintOptions
{
    int32_t tableKind = 0; // 0 the detailed table, 1 the summary
    bool grid = true;
    bool pageNumbers = true;
    // Millimetres.
    int32_t leftMargin = 10;
    int32_t topMargin = 10;
    int32_t rightMargin = 10;
    int32_t bottomMargin = 10;
    QString headerFont = QStringLiteral("Times New Roman");
    int32_t headerFontSize = 12;
    QString textFont = QStringLiteral("Arial");
    int32_t textFontSize = 8;
    QString footerFont = QStringLiteral("Arial");
    int32_t footerFontSize = 6;
};

// The print settings dialog shown before a budget is printed.
class ITablePrintSettings
{
public:
    virtual ~ITablePrintSettings() = default;
    // Shows the dialog under the caption; showTableKind offers the choice
    // between the detailed table and the summary. False when cancelled.
    virtual bool Ask(const QString& caption, bool showTableKind, TablePrintOptions& options) = 0;
};
