/*
 * Gathers what a budget dialog needs from the program and the document and passes it to the
 * caller's function.
 */
#include "BudgetDialogLink.h"

#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "QtPrinterChoice.h"
#include "budget/BudgetDialogContext.h"
#include "doc/CQuarnDoc.h"
#include "print/DialogTablePrintSettings.h"

void RunBudgetDialog(CQuarnApp& app, CQuarnDoc& document,
                     const std::function<void(const BudgetDialogContext&)>& show)
{
    // These two live only until show returns, so the dialog must be finished by then.
    QtPrinterChoice printers(app.MainFrame());
    DialogTablePrintSettings printSettings(app.Ui(), document, &app.PrinterSettings(), app.MainFrame());
    show(BudgetContextOf(document, printers, printSettings, app.IsPrinterAvailable()));
}
