#include "CDialogPaveSum.h"

#include "BudgetControls.h"
#include "BudgetPrinting.h"
#include "BudgetTableWidget.h"

#include "doc/CQuarnDoc.h"
#include "CQuarnSettings.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

enum : uint32_t { kStrPrintBudgetCaption = 705 };

} // namespace

CDialogPaveSum::CDialogPaveSum(const BudgetDialogContext& context, CQuarnDoc& document, QWidget* parent)
    : CFieldDialog(context.ui, QStringLiteral("CDialogPaveSum"), QStringLiteral("Rozpočet pokládky projektu"), parent),
      m_context(context),
      m_document(document),
      m_addresses(document),
      m_brands(&m_addresses)
{
    auto* layout = new QVBoxLayout(this);
    QTableWidget* detailed = AddFramedBudgetTable(this, *layout, kDetailedFrame, QStringLiteral("Podrobný"), kDetailedList);
    QTableWidget* summary = AddFramedBudgetTable(this, *layout, kSummaryFrame, QStringLiteral("Souhrn"), kSummaryList);
    AddNoteRow(this, *layout);
    auto* buttons = new QHBoxLayout;
    connect(AddBudgetButton(this, *buttons, kSaveCsvButton, QStringLiteral("Uložit CSV...")), &QPushButton::clicked,
            this, &CDialogPaveSum::OnSaveCsv);
    connect(AddBudgetButton(this, *buttons, kSaveWorkbookButton, QStringLiteral("Uložit XLS...")),
            &QPushButton::clicked, this, &CDialogPaveSum::OnSaveXls);
    QPushButton* print = AddBudgetButton(this, *buttons, kPrintButton, QStringLiteral("Tisk..."));
    print->setEnabled(context.printerAvailable);
    connect(print, &QPushButton::clicked, this, &CDialogPaveSum::OnPrint);
    buttons->addStretch();
    QPushButton* ok = AddBudgetButton(this, *buttons, kOkButton, QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(buttons);
    resize(760, 560);

    m_tables = BuildLayingBudget(document.m_tileAreas, document, m_brands);
    ShowBudgetTable(*detailed, m_tables.detailed);
    ShowBudgetTable(*summary, m_tables.summary);
}

BudgetExport CDialogPaveSum::Export() const
{
    BudgetExport budget;
    budget.projectText = m_document.PathName();
    budget.date = BudgetDate(m_context);
    budget.company = m_context.settings.userInfo.company;
    budget.note = ControlOf<QLineEdit>(kNoteEdit)->text();
    budget.detailed = m_tables.detailed;
    budget.summary = m_tables.summary;
    budget.brandSection = m_context.settings.outputs.brandsInternet;
    budget.brands = &m_brands;
    return budget;
}

void CDialogPaveSum::OnSaveCsv()
{
    SaveBudgetCsv(m_context.ui, Export());
}

void CDialogPaveSum::OnSaveXls()
{
    SaveBudgetWorkbook(m_context.ui, Export());
}

void CDialogPaveSum::OnPrint()
{
    BudgetPrintout printout;
    printout.captionId = kStrPrintBudgetCaption;
    printout.detailed = &m_tables.detailed;
    printout.summary = &m_tables.summary;
    printout.title = m_context.documentTitle;
    printout.header = BudgetHeader(m_context, m_context.documentTitle, m_context.settings.userInfo.company);
    printout.footer = ControlOf<QLineEdit>(kNoteEdit)->text();
    printout.brands = m_context.settings.outputs.brandsInternet ? &m_brands : nullptr;
    PrintBudget(m_context, printout, this);
}

void CDialogPaveSum::closeEvent(QCloseEvent* event)
{
    m_brands.RemoveAll();
    CFieldDialog::closeEvent(event);
}

void ShowProjectBudget(const BudgetDialogContext& context, CQuarnDoc& document, QWidget* parent)
{
    CDialogPaveSum dialog(context, document, parent);
    dialog.Run();
}
