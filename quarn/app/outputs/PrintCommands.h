#pragma once

#include "CommandTable.h"

class CQuarnDoc;
class IOutputView;
class QPainter;
class QPrinter;
class QSize;
struct OutputDialogFactories;

// Printing the project, directly or after a preview: one page, a header
// band with the title, the company and the date, and the wall (or the
// pattern) fitted below it. The document, view and dialogs are borrowed.
class PrintCommands {
public:
    // The header band at the top of the page, in printer dots: the page is
    // laid out at 300 dots per inch, so about 17 mm whatever the printer.
    static constexpr int kHeaderBand = 200;

    PrintCommands(CQuarnDoc& document, IOutputView& view, const OutputDialogFactories& dialogs);

    // True when the command is a print or its preview (it then ran).
    bool OnCommand(int commandId);
    bool OnUpdateCommand(int commandId, CommandState& state) const;
    // The handler's commands (OutputCommandTables.cpp).
    static const CommandTable<PrintCommands>& Commands();

    // The wall and its areas on a page of the given size (device units),
    // fitted below the header band and centred in the room left.
    void PrintPage(QPainter& painter, QSize page);

private:
    bool IsPrinterAvailable() const;
    // The printer starts from the application's printer settings.
    void ApplyPrinterSettings(QPrinter& printer) const;
    // The print dialog (its field "OutputFile" names a PDF file instead of a
    // printer), then the page.
    void OnFilePrint();
    void OnFilePrintPreview();
    // The one printed page: the header (the project's title, or the active
    // pattern's name in pattern design, the company and today's date) above
    // the picture of PrintPage.
    void OnPrint(QPainter& painter, QSize page);
    // Prints the page on the printer (a PDF file in tests); false when the
    // printer cannot be painted on.
    bool Print(QPrinter& printer);

    CQuarnDoc& m_doc;
    IOutputView& m_view;
    const OutputDialogFactories& m_dialogs;
};
