/*
 * Counts the laying budget of the whole document once, while the dialog is being built, and shows
 * it as a detailed table and a summary. Both tables and the makers stay in members, from which
 * Export and OnPrint read later; the note is read anew at each save or print.
 */
#include "CDialogPaveSum.h"

#include "BudgetControls.h"
#include "BudgetPrinting.h"
#include "BudgetTableWidget.h"
#include "DocumentBrandAddresses.h"

#include "CQuarnSettings.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentOffer.h"

#include <QBoxLayout>

CDialogPaveSum::CDialogPaveSum(const BudgetDialogContext& context, CQuarnDoc& document,
                               BrandWebAddressSource* addresses, QWidget* parent)
    : CBudgetNoteDialog(context, QStringLiteral("CDialogPaveSum"), QStringLiteral("Rozpočet pokládky projektu"),
                        addresses, parent),
      m_document(document)
{
    auto* layout = new QVBoxLayout(this);
    QTableWidget* detailed = AddFramedBudgetTable(this, *layout, kDetailedFrame, QStringLiteral("Podrobný"), kDetailedList);
    QTableWidget* summary = AddFramedBudgetTable(this, *layout, kSummaryFrame, QStringLiteral("Souhrn"), kSummaryList);
    AddNoteRow(this, *layout);
    AddBudgetButtons(*this, *layout, {[this] { OnSaveCsv(); }, [this] { OnSaveXls(); }, [this] { OnPrint(); }});
    // Saving works without a printer, so only this button depends on one.
    platform::EnableControl(*this, kPrintButton, context.printerAvailable);
    resize(760, 560);

    // The count fills m_brands as well, and its piece counts stay in the document's areas, so
    // building this dialog changes them.
    m_tables = document.Offer().CountLayingBudget(m_brands);
    ShowBudgetTable(*detailed, m_tables.detailed);
    ShowBudgetTable(*summary, m_tables.summary);
}

BudgetExport CDialogPaveSum::Export() const
{
    BudgetExport budget;
    // Saved files name the project by its path, while the printout uses the document title.
    budget.projectText = m_document.PathName();
    budget.date = BudgetDate(m_context);
    budget.company = m_context.settings.userInfo.company;
    budget.note = Note();
    budget.detailed = m_tables.detailed;
    budget.summary = m_tables.summary;
    budget.brandSection = m_context.settings.outputs.brandsInternet;
    budget.brands = &m_brands;
    return budget;
}

void CDialogPaveSum::OnPrint()
{
    BudgetPrintout printout;
    printout.captionId = kStrPrintBudget;
    printout.detailed = &m_tables.detailed;
    printout.summary = &m_tables.summary;
    printout.title = m_context.documentTitle;
    printout.header = BudgetHeader(m_context, m_context.documentTitle, m_context.settings.userInfo.company);
    printout.footer = Note();
    printout.brands = ShownBrands();
    PrintBudget(m_context, printout, this);
}

void ShowProjectBudget(const BudgetDialogContext& context, CQuarnDoc& document, QWidget* parent)
{
    // Declared before the dialog, so it is destroyed after it; the dialog is given its address.
    DocumentBrandAddresses addresses(document);
    CDialogPaveSum dialog(context, document, &addresses, parent);
    dialog.Run();
}
