/*
 * Opens the budget window of a single tiled area: the constructor creates the lists, adds the
 * print button and fills the lists from the active area, and ShowAreaBudget then runs the window.
 */
#include "CDialogAreaPaveSum.h"

#include "BudgetControls.h"

#include "doc/CQuarnDoc.h"

#include <QBoxLayout>

#include <utility>

CDialogAreaPaveSum::CDialogAreaPaveSum(const BudgetDialogContext& context, CQuarnDoc& document, QWidget* parent)
    : CFieldDialog(context.ui, QStringLiteral("CDialogAreaPaveSum"), QStringLiteral("Rozpočet pokládky plochy"),
                   parent),
      m_context(context),
      m_document(document),
      m_lists(this, *new QVBoxLayout(this))
{
    // The initializer of m_lists has already installed a QVBoxLayout on this dialog, so layout()
    // returns that box and the cast holds.
    AddBudgetButtons(*this, *static_cast<QBoxLayout*>(layout()), {{}, {}, [this] { OnPrint(); }});
    resize(760, 520);
    m_lists.FillHeld(document, std::as_const(document).Project().tileAreas.activeArea);
}

void CDialogAreaPaveSum::OnPrint()
{
    // The area is the document's active one at the time of printing.
    m_lists.Print(m_context, std::as_const(m_document).Project().tileAreas.activeArea, nullptr, this);
}

void ShowAreaBudget(const BudgetDialogContext& context, CQuarnDoc& document, QWidget* parent)
{
    CDialogAreaPaveSum dialog(context, document, parent);
    dialog.Run();
}
