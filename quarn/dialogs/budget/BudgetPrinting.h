#pragma once

#include <QString>

#include <cstdint>

class CBrandLinkList;
class QWidget;
struct BudgetDialogContext;
struct ShownTable;

// The printouts' texts: the print settings dialog's captions and the
// missing tiles' footer.
enum BudgetPrintString : uint32_t {
    kStrPrintBudget = 705,
    kStrPrintMissingTiles = 706,
    kStrMissingTilesFooter = 707,
};

// One budget printout: the tables the user may choose from, and the texts
// around them.
struct BudgetPrintout
{
    // String id of the print settings dialog's caption.
    uint32_t captionId = 0;
    const ShownTable* detailed = nullptr;
    // With a summary the user chooses between the two tables; without one
    // the detailed table is printed and no choice is offered.
    const ShownTable* summary = nullptr;
    // The print job's name.
    QString title;
    QString header;
    QString footer;
    // Printed under the table when given.
    const CBrandLinkList* brands = nullptr;
};

// "<first> : <date> : <company>", the date today's, as the budgets' headers
// begin.
QString BudgetHeader(const BudgetDialogContext& context, const QString& first, const QString& company);

// Today's date as the budgets write it.
QString BudgetDate(const BudgetDialogContext& context);

// Asks the print settings; on OK prints the chosen table with them. A
// cancelled dialog prints nothing; the printout reports its own failures.
void PrintBudget(const BudgetDialogContext& context, const BudgetPrintout& printout, QWidget* owner);
