/*
 * Moves the order's preview selections and information lines into the dialog's controls and back.
 * Both preview lists go through the same two helpers, each with its own records and selection.
 */
#include "OrderInfoControls.h"

#include "order/COrderInfo.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

namespace {

void Fill(const std::vector<CImageRecord>& previews, const std::vector<int32_t>& selection, QListWidget* list)
{
    if (!list)
        return;
    list->clear();
    for (const CImageRecord& record : previews)
        list->addItem(record.caption);
    for (const int32_t position : selection) {
        // item() gives null outside the list, so such positions are skipped: with 3 captions, a
        // selection of 1, 3, 7 selects row 1 only.
        if (QListWidgetItem* item = list->item(position))
            item->setSelected(true);
    }
}

void ReadSelection(const QListWidget* list, std::vector<int32_t>& selection)
{
    // Leaving before the clear keeps the stored selection when there is no control.
    if (!list)
        return;
    selection.clear();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            selection.push_back(row);
    }
}

} // namespace

void FillListBox(const COrderInfo& order, QListWidget* list) { Fill(order.previews, order.selection, list); }

void FillListBox2(const COrderInfo& order, QListWidget* list) { Fill(order.previews2, order.selection2, list); }

void ReadListSelection(COrderInfo& order, const QListWidget* list) { ReadSelection(list, order.selection); }

void ReadListSelection2(COrderInfo& order, const QListWidget* list) { ReadSelection(list, order.selection2); }

void SetTextToEdit(const COrderInfo& order, QPlainTextEdit* edit)
{
    if (edit)
        edit->setPlainText(order.informationLines.join(QStringLiteral("\r\n")));
}

void ReadTextFromEdit(COrderInfo& order, const QPlainTextEdit* edit)
{
    if (!edit)
        return;
    order.informationLines.clear();
    // Each line of a plain text edit is a block of its own, and an empty document still has one
    // block.
    for (QTextBlock line = edit->document()->begin(); line.isValid(); line = line.next())
        order.informationLines << line.text();
}
