/*
 * Shows an area's budget as a page, recounting it on request and printing the tables last shown.
 * The page keeps the area pointer and the makers' list, and hands both to the two lists for
 * filling and printing.
 */
#include "CDAreaPropsPaveSum.h"

#include "BudgetControls.h"

#include "strings/ResStrings.h"
#include "tables/TableStrings.h"

#include <QBoxLayout>
#include <QKeyEvent>

CDAreaPropsPaveSum::CDAreaPropsPaveSum(const BudgetDialogContext& context, CQuarnDoc& document,
                                       BrandWebAddressSource* addresses, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_document(document),
      m_brands(addresses),
      m_lists(this, *new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("CDAreaPropsPaveSum"));
    // The layout made in the initializer list is already installed on this widget, so layout()
    // returns it. Only the print handler is set, which leaves out the save buttons.
    AddBudgetButtons(*this, *static_cast<QBoxLayout*>(layout()), {{}, {}, [this] { OnPrint(); }});
}

QString CDAreaPropsPaveSum::TabCaption()
{
    return platform::LoadStr(kStrBudgetSheet);
}

void CDAreaPropsPaveSum::FillLists()
{
    // Emptying first keeps makers of the previous count from staying in the list.
    m_brands.RemoveAll();
    m_lists.Fill(m_document, m_area, &m_brands);
}

void CDAreaPropsPaveSum::OnPrint()
{
    m_lists.Print(m_context, m_area, &m_brands, this);
}

void CDAreaPropsPaveSum::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        m_brands.RemoveAll();
        // Accepting the key stops it from passing on to the parent, where a dialog would take it
        // as OK or Cancel.
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
