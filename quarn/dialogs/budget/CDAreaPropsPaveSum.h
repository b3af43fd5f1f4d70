#pragma once

#include "AreaBudgetLists.h"
#include "BudgetDialogContext.h"

#include "area/IAreaPropsPage.h"

#include "text/CBrandLinkList.h"

#include <QWidget>

class BrandWebAddressSource;
class CQuarnDoc;
class CTileArea;

// The "Rozpočet" page of the area properties: the budget of the area as the
// dialog's laying page holds it, before anything is applied to the
// document. Each time its tab is selected it shows the laying page's
// working copy, recounted.
class CDAreaPropsPaveSum : public QWidget, public IAreaPropsPage
{
    Q_OBJECT
public:
    // document: where the area is recounted; addresses: where the makers'
    // web addresses are read.
    CDAreaPropsPaveSum(const BudgetDialogContext& context, CQuarnDoc& document, BrandWebAddressSource* addresses,
                       QWidget* parent = nullptr);

    // String 1037 "Rozpočet".
    static QString TabCaption();

    QString Caption() const override { return TabCaption(); }
    QWidget* Widget() override { return this; }
    void OnShown(CTileArea* workingCopy) override
    {
        SetArea(workingCopy);
        FillLists();
    }

    // The area shown from the next filling on; not owned.
    void SetArea(CTileArea* area) { m_area = area; }
    CTileArea* Area() const { return m_area; }

    // Recounts the area and fills both lists and the makers anew.
    void FillLists();
    void OnPrint();

    const AreaBudgetTables& Tables() const { return m_lists.Tables(); }
    const CBrandLinkList& Brands() const { return m_brands; }

protected:
    // Enter and Esc on the page only empty the makers' list; the page stays.
    void keyPressEvent(QKeyEvent* event) override;

private:
    BudgetDialogContext m_context;
    CQuarnDoc& m_document;
    CBrandLinkList m_brands;
    CTileArea* m_area = nullptr;
    AreaBudgetLists m_lists;
};
