/*
 * Turns a budget printout into a print job and composes the header and date texts around it. The
 * print settings are asked first; the job is then set up from the caller's texts and table and the
 * user's margins, fonts and switches, and printed at once. The date is taken from the context's
 * clock, not from the system directly.
 */
#include "BudgetPrinting.h"

#include "BudgetDialogContext.h"
#include "ITablePrintSettings.h"

#include "CTablePrint.h"
#include "strings/ResStrings.h"
#include "tables/BudgetExports.h"
#include "ui/Clock.h"

#include <QDateTime>

QString BudgetDate(const BudgetDialogContext& context)
{
    return ExportDateText(context.clock.now().date());
}

QString BudgetHeader(const BudgetDialogContext& context, const QString& first, const QString& company)
{
    return first + QStringLiteral(" : ") + BudgetDate(context) + QStringLiteral(" : ") + company;
}

void PrintBudget(const BudgetDialogContext& context, const BudgetPrintout& printout, QWidget* owner)
{
    TablePrintOptions options;
    const bool choice = printout.summary != nullptr;
    // Asking comes before the job is created, so a refusal leaves nothing to undo.
    if (!context.printSettings.Ask(platform::LoadStr(printout.captionId), choice, options))
        return;
    CTablePrint job(context.ui, context.printers);
    job.m_pParentWnd = owner;
    job.m_strTitle = printout.title;
    // The table kind counts only when a summary was supplied: kind 1 with a summary prints the
    // summary, kind 0 or a missing summary prints the detailed table.
    job.m_pList = choice && options.tableKind != 0 ? printout.summary : printout.detailed;
    job.m_strHeader = printout.header;
    job.m_strFooter = printout.footer;
    job.m_strPageFormat = QStringLiteral("%d/%d");
    job.m_pBrandList = printout.brands;
    job.m_nLeftMargin = options.leftMargin;
    job.m_nTopMargin = options.topMargin;
    job.m_nRightMargin = options.rightMargin;
    job.m_nBottomMargin = options.bottomMargin;
    job.m_strHeaderFont = options.headerFont;
    job.m_nHeaderFontSize = options.headerFontSize;
    job.m_strTextFont = options.textFont;
    job.m_nTextFontSize = options.textFontSize;
    job.m_strFooterFont = options.footerFont;
    job.m_nFooterFontSize = options.footerFontSize;
    job.m_bGrid = options.grid;
    job.m_bPageNumbers = options.pageNumbers;
    job.Print();
}
