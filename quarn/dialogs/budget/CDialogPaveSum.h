#pragma once

#include "CBudgetNoteDialog.h"

#include "tables/LayingBudget.h"

class CQuarnDoc;

// "Rozpočet pokládky projektu": every area laid again in count-only mode,
// the detailed table of the areas and their tiles and the summary of the
// tiles over the project, with a note; saved as CSV or workbook, printed.
class CDialogPaveSum : public CBudgetNoteDialog
{
    Q_OBJECT
public:
    enum Control { kSummaryList = 1019 };

    // Lays the areas and fills both tables at once. addresses: where the
    // makers' web addresses are read.
    CDialogPaveSum(const BudgetDialogContext& context, CQuarnDoc& document, BrandWebAddressSource* addresses,
                   QWidget* parent = nullptr);

    const LayingBudgetTables& Tables() const { return m_tables; }

    void OnPrint();

protected:
    BudgetExport Export() const override;

private:
    CQuarnDoc& m_document;
    LayingBudgetTables m_tables;
};

// The project budget as the view's budget command shows it.
void ShowProjectBudget(const BudgetDialogContext& context, CQuarnDoc& document, QWidget* parent = nullptr);
