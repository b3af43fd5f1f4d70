/*
 * Lists the tiles that were not found and hands the table to CSV, workbook and print. SetData
 * keeps the two texts and rebuilds the table, and the handlers read that state when their button
 * is pressed. The saved files carry the texts handed in, while the printed header takes the
 * document title.
 */
#include "CDialogNoFoundFliesen.h"

#include "BudgetControls.h"
#include "BudgetPrinting.h"
#include "BudgetTableWidget.h"

#include "CQuarnSettings.h"
#include "strings/ResStrings.h"
#include "tables/BudgetExports.h"
#include "tables/MissingTileTable.h"

#include <QBoxLayout>
#include <QTableWidget>

CDialogNoFoundFliesen::CDialogNoFoundFliesen(const BudgetDialogContext& context, QWidget* parent)
    : CFieldDialog(context.ui, QStringLiteral("CDialogNoFoundFliesen"),
                   QStringLiteral("Dlaždice, které nebyly nalezeny v odpovídajících databázích"), parent),
      m_context(context)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBudgetTable(this, kTileList));
    AddBudgetButtons(*this, *layout, {[this] { OnSaveCsv(); }, [this] { OnSaveXls(); }, [this] { OnPrint(); }});
    resize(900, 400);
    // Comes after the table and the buttons, because SetData looks these controls up; both save
    // buttons are off until a list is set.
    SetData(nullptr, {}, {});
}

void CDialogNoFoundFliesen::SetData(const CMissingTileList* tiles, const QString& projectText, const QString& company)
{
    m_projectText = projectText;
    m_company = company;
    // The dialog keeps no pointer to the list, so a later change in it needs another SetData call
    // to show.
    m_table = BuildMissingTileTable(tiles);
    ShowBudgetTable(*ControlOf<QTableWidget>(kTileList), m_table);
    // Printing stays offered for the empty table.
    platform::EnableControl(*this, kSaveCsvButton, tiles != nullptr);
    // The pointer decides and not the number of rows: a list without entries still offers saving.
    platform::EnableControl(*this, kSaveWorkbookButton, tiles != nullptr);
}

void CDialogNoFoundFliesen::OnSaveCsv()
{
    SaveMissingTilesCsv(m_context.ui, {m_projectText, BudgetDate(m_context), m_company, m_table});
}

void CDialogNoFoundFliesen::OnSaveXls()
{
    SaveMissingTilesWorkbook(m_context.ui, {m_projectText, BudgetDate(m_context), m_company, m_table});
}

void CDialogNoFoundFliesen::OnPrint()
{
    BudgetPrintout printout;
    printout.captionId = kStrPrintMissingTiles;
    // No summary is set, so there is no second table to choose in the print settings.
    printout.detailed = &m_table;
    printout.title = m_context.documentTitle;
    // The header names the program's own company, as every printout does.
    printout.header = BudgetHeader(m_context, m_context.documentTitle, m_context.settings.userInfo.company);
    printout.footer = platform::LoadStr(kStrMissingTilesFooter);
    PrintBudget(m_context, printout, this);
}

void ShowMissingTilesDialog(const BudgetDialogContext& context, const CMissingTileList& tiles,
                            const QString& projectText, const QString& company, QWidget* parent)
{
    CDialogNoFoundFliesen dialog(context, parent);
    dialog.SetData(&tiles, projectText, company);
    dialog.Run();
}
