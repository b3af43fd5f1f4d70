#pragma once

class QTableWidget;
class QWidget;
struct ShownTable;

// A report list of a budget, named by its control id: grid lines, headers
// that do not sort, read-only rows.
QTableWidget* MakeBudgetTable(QWidget* parent, int controlId);

// Shows the table: its captions, widths and alignments, then its rows. A
// column of width 0 stays hidden; a column of figures is widened where its
// widest figure or caption would not fit.
void ShowBudgetTable(QTableWidget& list, const ShownTable& table);
