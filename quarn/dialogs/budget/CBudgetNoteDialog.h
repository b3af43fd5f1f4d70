#pragma once

#include "BudgetDialogContext.h"

#include "dialogs/FieldExchange.h"
#include "tables/BudgetExports.h"
#include "text/CBrandLinkList.h"

class BrandWebAddressSource;

// A budget with a note that the user types, saved as CSV or workbook: the
// note is read from its edit at the start of every export and printout, the
// makers are collected while the budget is filled and emptied by the close
// box.
class CBudgetNoteDialog : public platform::CFieldDialog
{
    Q_OBJECT
public:
    const CBrandLinkList& Brands() const { return m_brands; }

    void OnSaveCsv();
    void OnSaveXls();

protected:
    // addresses: where the makers' web addresses are read.
    CBudgetNoteDialog(const BudgetDialogContext& context, const QString& className, const QString& caption,
                      BrandWebAddressSource* addresses, QWidget* parent);

    // What the exports save, with the note as the edit holds it now.
    virtual BudgetExport Export() const = 0;
    QString Note() const;
    // The makers when the settings print and save them, else none.
    const CBrandLinkList* ShownBrands() const;
    void closeEvent(QCloseEvent* event) override;

    BudgetDialogContext m_context;
    CBrandLinkList m_brands;
};
