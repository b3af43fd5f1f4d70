#pragma once

#include "CBudgetNoteDialog.h"

class CTileCountList;

// "Rozpočet pokládky": the tiles counted for a project file, a host object
// or a whole host project, one row per tile; saved as CSV or workbook,
// printed. It never changes the counts.
class CDialogDomalPaveSum : public CBudgetNoteDialog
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

    void OnPrint();

protected:
    BudgetExport Export() const override;

private:
    QString m_file;
    QString m_company;
    ShownTable m_table;
};

// The budget of counted tiles as the document's budget readers show it.
void ShowTileCountBudget(const BudgetDialogContext& context, BrandWebAddressSource* addresses, const QString& file,
                         const QString& company, const CTileCountList* counts, QWidget* parent = nullptr);
