/*
 * Fills, shows and prints the detailed and summary tables of one area's budget. The counting is
 * done by the document's offer; the result is kept in m_tables and copied into the two list
 * widgets. Printing reads m_tables again instead of recounting, so the paper matches the last
 * filling, whichever of the two fill methods made it.
 */
#include "AreaBudgetLists.h"

#include "BudgetControls.h"
#include "BudgetDialogContext.h"
#include "BudgetPrinting.h"
#include "BudgetTableWidget.h"

#include "area/CTileArea.h"
#include "CQuarnSettings.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentOffer.h"

#include <utility>

AreaBudgetLists::AreaBudgetLists(QWidget* parent, QBoxLayout& layout)
    : m_detailed(AddFramedBudgetTable(parent, layout, kDetailedFrame, QStringLiteral("Podrobný"), kDetailedList)),
      m_summary(AddFramedBudgetTable(parent, layout, kSummaryFrame, QStringLiteral("Souhrn"), kSummaryList)),
      m_tables(EmptyAreaBudget())
{
    // Showing the empty tables sets up the columns before the first filling.
    ShowBudgetTable(*m_detailed, m_tables.detailed);
    ShowBudgetTable(*m_summary, m_tables.summary);
}

void AreaBudgetLists::Fill(CQuarnDoc& document, CTileArea* area, CBrandLinkList* brands)
{
    Show(area ? document.Offer().CountAreaBudget(*area, brands) : EmptyAreaBudget());
}

void AreaBudgetLists::FillHeld(CQuarnDoc& document, const CTileArea* area)
{
    Show(area ? document.Offer().CountHeldAreaBudget(*area, nullptr) : EmptyAreaBudget());
}

void AreaBudgetLists::Show(AreaBudgetTables tables)
{
    m_tables = std::move(tables);
    ShowBudgetTable(*m_detailed, m_tables.detailed);
    ShowBudgetTable(*m_summary, m_tables.summary);
}

void AreaBudgetLists::Print(const BudgetDialogContext& context, const CTileArea* area, const CBrandLinkList* brands,
                            QWidget* owner) const
{
    BudgetPrintout printout;
    printout.captionId = kStrPrintBudget;
    // The printout only points into m_tables, which is enough because PrintBudget is called before
    // this method returns.
    printout.detailed = &m_tables.detailed;
    printout.summary = &m_tables.summary;
    printout.title = context.documentTitle;
    printout.header = BudgetHeader(context, context.documentTitle, context.settings.userInfo.company);
    if (area)
        printout.header += QLatin1Char('\n') + AreaBudgetTitle(*area);
    printout.brands = context.settings.outputs.brandsInternet ? brands : nullptr;
    PrintBudget(context, printout, owner);
}

QString AreaBudgetTitle(const CTileArea& area)
{
    // An area with number 12 and text "Hall" gives "12 (Hall)"; with an empty text it gives just
    // "12".
    QString title = QString::number(area.iID);
    if (!area.sID.isEmpty())
        title += QStringLiteral(" (") + area.sID + QLatin1Char(')');
    return title;
}
