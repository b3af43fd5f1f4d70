#pragma once

#include "AreaBudgetLists.h"
#include "BudgetDialogContext.h"

#include "dialogs/FieldExchange.h"

class CQuarnDoc;

// "Rozpočet pokládky plochy": the budget of the document's active area,
// filled once when the dialog opens; printed without the makers.
class CDialogAreaPaveSum : public platform::CFieldDialog
{
    Q_OBJECT
public:
    // Recounts the active area and fills both lists at once; without an
    // active area they stay empty.
    CDialogAreaPaveSum(const BudgetDialogContext& context, CQuarnDoc& document, QWidget* parent = nullptr);

    const AreaBudgetTables& Tables() const { return m_lists.Tables(); }

    void OnPrint();

private:
    BudgetDialogContext m_context;
    CQuarnDoc& m_document;
    AreaBudgetLists m_lists;
};

// The active area's budget, as the area's "Počty dlaždic..." command shows it.
void ShowAreaBudget(const BudgetDialogContext& context, CQuarnDoc& document, QWidget* parent = nullptr);
