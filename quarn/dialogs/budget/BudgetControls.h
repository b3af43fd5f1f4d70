#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QLineEdit;
class QTableWidget;
class QWidget;

// The control ids the budget dialogs share.
enum BudgetControl {
    kOkButton = 1,
    kDetailedList = 1020,
    kSaveCsvButton = 1090,
    kSaveWorkbookButton = 1091,
    kPrintButton = 1092,
    kNoteEdit = 1293,
    kNoteLabel = 1294,
    kDetailedFrame = 1350,
    kSummaryFrame = 1351,
};

// The handlers of a budget's buttons; a button without one is not made.
struct BudgetButtons
{
    std::function<void()> saveCsv;
    std::function<void()> saveWorkbook;
    std::function<void()> print;
};

// A row of "Uložit CSV...", "Uložit XLS..." and "Tisk..." as far as they are
// handled, then, in a dialog, its default "OK" on the right; appended to the
// layout.
void AddBudgetButtons(QWidget& owner, QBoxLayout& layout, const BudgetButtons& buttons);

// A group box named by its id, framing a budget list named by its id; the
// box is appended to the layout and the list returned.
QTableWidget* AddFramedBudgetTable(QWidget* parent, QBoxLayout& layout, int frameId, const QString& caption,
                                   int listId);

// A row of a label and an edit, each named by its id, appended to the
// layout; the edit is returned.
QLineEdit* AddEditRow(QWidget* parent, QBoxLayout& layout, int labelId, const QString& label, int editId);

// The row of "Poznámka:" and the note's edit.
void AddNoteRow(QWidget* parent, QBoxLayout& layout);
