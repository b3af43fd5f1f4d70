#pragma once

#include "tables/AreaBudget.h"

class CBrandLinkList;
class CQuarnDoc;
class CTileArea;
class QBoxLayout;
class QTableWidget;
class QWidget;
struct BudgetDialogContext;

// The two lists of an area's budget, the detailed one framed "Podrobný"
// above the summary framed "Souhrn", as the area budget dialog and the
// calculation page of the area properties show them.
class AreaBudgetLists
{
public:
    enum Control { kDetailedList = 1020, kSummaryList = 1021 };

    // Appends both framed lists to the layout, with their columns.
    AreaBudgetLists(QWidget* parent, QBoxLayout& layout);

    // Recounts the area in the document and shows its rows in place of
    // those shown before; brands, when given, collects the makers. Without
    // an area the lists stay empty.
    void Fill(CQuarnDoc& document, CTileArea* area, CBrandLinkList* brands);
    // The same for one of the document's areas (the counts stay in it).
    void FillHeld(CQuarnDoc& document, const CTileArea* area);

    // Prints the list the user chooses, as shown, under a header naming the
    // document, the date, the company and the area; the makers are printed
    // when brands are given and the settings ask for them.
    void Print(const BudgetDialogContext& context, const CTileArea* area, const CBrandLinkList* brands,
               QWidget* owner) const;

    const AreaBudgetTables& Tables() const { return m_tables; }

private:
    void Show(AreaBudgetTables tables);

    QTableWidget* m_detailed;
    QTableWidget* m_summary;
    AreaBudgetTables m_tables;
};

// The area's number, and its text in brackets when it has one.
QString AreaBudgetTitle(const CTileArea& area);
