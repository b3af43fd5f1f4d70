#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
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

// A push button named by its control id, appended to the row.
QPushButton* AddBudgetButton(QWidget* parent, QBoxLayout& row, int controlId, const QString& text);

// A group box named by its id, framing a budget list named by its id; the
// box is appended to the layout and the list returned.
QTableWidget* AddFramedBudgetTable(QWidget* parent, QBoxLayout& layout, int frameId, const QString& caption,
                                   int listId);

// The row of a label and the note's edit, appended to the layout.
void AddNoteRow(QWidget* parent, QBoxLayout& layout);
