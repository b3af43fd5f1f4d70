#pragma once

class COrderInfo;
class QListWidget;
class QPlainTextEdit;

// The order record's preview lists and information lines in the offer
// dialog's controls. A missing control does nothing.

// Shows the first (second) preview list's titles and selects the positions
// of its selection that the list has.
void FillListBox(const COrderInfo& order, QListWidget* list);
void FillListBox2(const COrderInfo& order, QListWidget* list);
// Stores the control's selected positions, ascending, as the first (second)
// selection.
void ReadListSelection(COrderInfo& order, const QListWidget* list);
void ReadListSelection2(COrderInfo& order, const QListWidget* list);
// The information lines joined by CR LF (none after the last).
void SetTextToEdit(const COrderInfo& order, QPlainTextEdit* edit);
// The control's lines become the information lines; an empty control gives
// one empty line.
void ReadTextFromEdit(COrderInfo& order, const QPlainTextEdit* edit);
