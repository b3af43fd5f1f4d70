/*
 * Runs Qt's print dialog on the caller's printer and returns the chosen pages through the two page
 * references.
 */
#include "QtPrinterChoice.h"

#include "ui/ActiveModal.h"

#include <QPrintDialog>
#include <QPrinter>

bool QtPrinterChoice::ChoosePrinter(QPrinter& printer, int32_t& fromPage, int32_t& toPage, int32_t minPage,
                                    int32_t maxPage)
{
    QPrintDialog dialog(&printer, m_parent);
    dialog.setMinMax(minPage, maxPage);
    dialog.setFromTo(fromPage, toPage);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    // An accepted dialog whose printer is not valid counts as cancelled, and the page numbers stay
    // untouched.
    if (platform::ExecActive(dialog) != QDialog::Accepted || !printer.isValid())
        return false;
    if (printer.printRange() == QPrinter::PageRange) {
        fromPage = printer.fromPage();
        toPage = printer.toPage();
    } else {
        // Without an explicit range the whole job is printed, whatever pages were preset.
        fromPage = minPage;
        toPage = maxPage;
    }
    return true;
}
