#pragma once

#include "BudgetDialogContext.h"
#include "DocumentBrandAddresses.h"

#include "dialogs/FieldExchange.h"
#include "tables/BudgetExports.h"
#include "tables/LayingBudget.h"
#include "text/CBrandLinkList.h"

class CQuarnDoc;

// "Rozpočet pokládky projektu": every area laid again in count-only mode,
// the detailed table of the areas and their tiles and the summary of the
// tiles over the project, with a note; saved as CSV or workbook, printed.
class CDialogPaveSum : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control { kSummaryList = 1019 };

    // Lays the areas and fills both tables at once.
    CDialogPaveSum(const BudgetDialogContext& context, CQuarnDoc& document, QWidget* parent = nullptr);

    const LayingBudgetTables& Tables() const { return m_tables; }
    const CBrandLinkList& Brands() const { return m_brands; }

    void OnSaveCsv();
    void OnSaveXls();
    void OnPrint();

protected:
    // The close box empties the makers' list.
    void closeEvent(QCloseEvent* event) override;

private:
    // The export's values with the note as the edit holds it now.
    BudgetExport Export() const;

    BudgetDialogContext m_context;
    CQuarnDoc& m_document;
    DocumentBrandAddresses m_addresses;
    CBrandLinkList m_brands;
    LayingBudgetTables m_tables;
};

// The project budget as the view's budget command shows it.
void ShowProjectBudget(const BudgetDialogContext& context, CQuarnDoc& document, QWidget* parent = nullptr);
