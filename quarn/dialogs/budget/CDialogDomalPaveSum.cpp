/*
 * Shows a list of counted tiles as one budget table and gives the same table to the saved files
 * and the printout. SetFileAndCompany fills the members; Export and OnPrint read them later,
 * together with the note as it stands at that moment. The dialog starts out empty, so
 * ShowTileCountBudget sets the data between building and running it.
 */
#include "CDialogDomalPaveSum.h"

#include "BudgetControls.h"
#include "BudgetPrinting.h"
#include "BudgetTableWidget.h"

#include "CQuarnSettings.h"
#include "tables/TileCountBudget.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QTableWidget>

CDialogDomalPaveSum::CDialogDomalPaveSum(const BudgetDialogContext& context, BrandWebAddressSource* addresses,
                                         QWidget* parent)
    : CBudgetNoteDialog(context, QStringLiteral("CDialogDomalPaveSum"), QStringLiteral("Rozpočet pokládky"), addresses,
                        parent)
{
    auto* layout = new QVBoxLayout(this);
    AddEditRow(this, *layout, kFileLabel, QStringLiteral("Soubor:"), kFileEdit)->setReadOnly(true);
    layout->addWidget(MakeBudgetTable(this, kDetailedList));
    AddNoteRow(this, *layout);
    AddBudgetButtons(*this, *layout, {[this] { OnSaveCsv(); }, [this] { OnSaveXls(); }, [this] { OnPrint(); }});
    resize(760, 420);
    // Gives the table its columns before the caller's data comes; the controls made above must
    // exist by now.
    SetFileAndCompany({}, {}, nullptr);
}

void CDialogDomalPaveSum::SetFileAndCompany(const QString& file, const QString& company, const CTileCountList* counts)
{
    m_file = file;
    m_company = company;
    // Makers collected by an earlier call go first, so that m_brands matches the table built next.
    m_brands.RemoveAll();
    m_table = BuildTileCountBudget(counts, m_brands);
    platform::PutText(*this, kFileEdit, file);
    ShowBudgetTable(*ControlOf<QTableWidget>(kDetailedList), m_table);
}

BudgetExport CDialogDomalPaveSum::Export() const
{
    BudgetExport budget;
    budget.projectText = m_file;
    budget.date = BudgetDate(m_context);
    budget.company = m_company;
    budget.note = Note();
    budget.summary = m_table;
    // The only table goes out as the summary, so the detailed one is switched off.
    budget.detailedTable = false;
    budget.brandSection = m_context.settings.outputs.brandsInternet;
    // Points into the dialog, so the export must be used while the dialog lives.
    budget.brands = &m_brands;
    return budget;
}

void CDialogDomalPaveSum::OnPrint()
{
    BudgetPrintout printout;
    printout.captionId = kStrPrintBudget;
    printout.detailed = &m_table;
    printout.title = m_file;
    printout.header = BudgetHeader(m_context, m_file, m_company);
    printout.footer = Note();
    printout.brands = ShownBrands();
    PrintBudget(m_context, printout, this);
}

void ShowTileCountBudget(const BudgetDialogContext& context, BrandWebAddressSource* addresses, const QString& file,
                         const QString& company, const CTileCountList* counts, QWidget* parent)
{
    CDialogDomalPaveSum dialog(context, addresses, parent);
    dialog.SetFileAndCompany(file, company, counts);
    dialog.Run();
}
