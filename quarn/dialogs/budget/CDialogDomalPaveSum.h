#pragma once

#include "BudgetDialogContext.h"

#include "dialogs/FieldExchange.h"
#include "tables/BudgetExports.h"
#include "text/CBrandLinkList.h"

class BrandWebAddressSource;
class CTileCountList;

// "Rozpočet pokládky": the tiles counted for a project file, a host object
// or a whole host project, one row per tile; saved as CSV or workbook,
// printed. It never changes the counts.
class CDialogDomalPaveSum : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control { kFileLabel = 1291, kFileEdit = 1292 };

    // addresses: where the makers' web addresses are read by catalogue file.
    CDialogDomalPaveSum(const BudgetDialogContext& context, BrandWebAddressSource* addresses,
                        QWidget* parent = nullptr);

    // The file text (the project of every output), the company and the
    // counts (not owned, may be null); fills the table.
    void SetFileAndCompany(const QString& file, const QString& company, const CTileCountList* counts);

    const ShownTable& Table() const { return m_table; }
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
    CBrandLinkList m_brands;
    QString m_file;
    QString m_company;
    ShownTable m_table;
};

// The budget of counted tiles as the document's budget readers show it.
void ShowTileCountBudget(const BudgetDialogContext& context, BrandWebAddressSource* addresses, const QString& file,
                         const QString& company, const CTileCountList* counts, QWidget* parent = nullptr);
