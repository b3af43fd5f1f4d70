#include "CDialogDomalPaveSum.h"

#include "BudgetControls.h"
#include "BudgetPrinting.h"
#include "BudgetTableWidget.h"

#include "CQuarnSettings.h"
#include "tables/TileCountBudget.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

enum : uint32_t { kStrPrintBudgetCaption = 705 };

} // namespace

CDialogDomalPaveSum::CDialogDomalPaveSum(const BudgetDialogContext& context, BrandWebAddressSource* addresses,
                                         QWidget* parent)
    : CFieldDialog(context.ui, QStringLiteral("CDialogDomalPaveSum"), QStringLiteral("Rozpočet pokládky"), parent),
      m_context(context),
      m_brands(addresses)
{
    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("Soubor:"), this);
    fileLabel->setObjectName(platform::ControlName(kFileLabel));
    auto* fileEdit = new QLineEdit(this);
    fileEdit->setObjectName(platform::ControlName(kFileEdit));
    fileEdit->setReadOnly(true);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(fileEdit, 1);
    layout->addLayout(fileRow);
    layout->addWidget(MakeBudgetTable(this, kDetailedList));
    AddNoteRow(this, *layout);
    auto* buttons = new QHBoxLayout;
    connect(AddBudgetButton(this, *buttons, kSaveCsvButton, QStringLiteral("Uložit CSV...")), &QPushButton::clicked,
            this, &CDialogDomalPaveSum::OnSaveCsv);
    connect(AddBudgetButton(this, *buttons, kSaveWorkbookButton, QStringLiteral("Uložit XLS...")),
            &QPushButton::clicked, this, &CDialogDomalPaveSum::OnSaveXls);
    connect(AddBudgetButton(this, *buttons, kPrintButton, QStringLiteral("Tisk...")), &QPushButton::clicked, this,
            &CDialogDomalPaveSum::OnPrint);
    buttons->addStretch();
    QPushButton* ok = AddBudgetButton(this, *buttons, kOkButton, QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(buttons);
    resize(760, 420);
    SetFileAndCompany({}, {}, nullptr);
}

void CDialogDomalPaveSum::SetFileAndCompany(const QString& file, const QString& company, const CTileCountList* counts)
{
    m_file = file;
    m_company = company;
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
    budget.note = ControlOf<QLineEdit>(kNoteEdit)->text();
    budget.summary = m_table;
    budget.detailedTable = false;
    budget.brandSection = m_context.settings.outputs.brandsInternet;
    budget.brands = &m_brands;
    return budget;
}

void CDialogDomalPaveSum::OnSaveCsv()
{
    SaveBudgetCsv(m_context.ui, Export());
}

void CDialogDomalPaveSum::OnSaveXls()
{
    SaveBudgetWorkbook(m_context.ui, Export());
}

void CDialogDomalPaveSum::OnPrint()
{
    BudgetPrintout printout;
    printout.captionId = kStrPrintBudgetCaption;
    printout.detailed = &m_table;
    printout.title = m_file;
    printout.header = BudgetHeader(m_context, m_file, m_company);
    printout.footer = ControlOf<QLineEdit>(kNoteEdit)->text();
    printout.brands = m_context.settings.outputs.brandsInternet ? &m_brands : nullptr;
    PrintBudget(m_context, printout, this);
}

void CDialogDomalPaveSum::closeEvent(QCloseEvent* event)
{
    m_brands.RemoveAll();
    CFieldDialog::closeEvent(event);
}

void ShowTileCountBudget(const BudgetDialogContext& context, BrandWebAddressSource* addresses, const QString& file,
                         const QString& company, const CTileCountList* counts, QWidget* parent)
{
    CDialogDomalPaveSum dialog(context, addresses, parent);
    dialog.SetFileAndCompany(file, company, counts);
    dialog.Run();
}
