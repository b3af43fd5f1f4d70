/*
 * Creates the read-only budget lists and fills them from a ShownTable. A filling replaces the
 * captions, columns and rows, then widens the figure columns once the cells are there to be
 * measured.
 */
#include "BudgetTableWidget.h"

#include "dialogs/FieldExchange.h"
#include "tables/ShownTable.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {

// A figure cut short shows as "1000…": a column of figures (right-aligned)
// widens to its widest cell or caption, never narrower than it was given;
// text columns keep their widths.
void WidenFiguresToFit(QTableWidget& list, const ShownTable& table)
{
    // Both bounds are needed, because a table may give fewer alignments than it has columns; a
    // column without one is left as it is.
    for (int column = 0; column < list.columnCount() && column < table.alignments.size(); ++column) {
        if (list.isColumnHidden(column) || !(table.alignments[column] & Qt::AlignRight))
            continue;
        // A column given 60 whose contents need 85 ends at 85; if they need only 40, it goes back
        // to 60.
        const int given = list.columnWidth(column);
        list.resizeColumnToContents(column);
        list.setColumnWidth(column, std::max(given, list.columnWidth(column)));
    }
}

} // namespace

QTableWidget* MakeBudgetTable(QWidget* parent, int controlId)
{
    auto* list = new QTableWidget(parent);
    list->setObjectName(platform::ControlName(controlId));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setShowGrid(true);
    list->setSortingEnabled(false);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionsClickable(false);
    // Without this, the style's minimum section size could make narrow columns wider than the
    // table asks.
    list->horizontalHeader()->setMinimumSectionSize(0);
    return list;
}

void ShowBudgetTable(QTableWidget& list, const ShownTable& table)
{
    // This deletes the old items and captions but keeps the row and column counts, which are
    // therefore set anew below.
    list.clear();
    list.setColumnCount(int(table.captions.size()));
    list.setHorizontalHeaderLabels(table.captions);
    for (int column = 0; column < table.captions.size(); ++column) {
        // A column with no width listed counts as 0 and is hidden, just like one whose width is
        // given as 0.
        const int width = column < table.widths.size() ? table.widths[column] : 0;
        list.setColumnWidth(column, width);
        list.setColumnHidden(column, width == 0);
    }
    list.setRowCount(int(table.rows.size()));
    for (int row = 0; row < table.rows.size(); ++row) {
        const QStringList& cells = table.rows[row];
        // Cells beyond the last caption are dropped, and a row with too few cells leaves the rest
        // of its columns empty.
        for (int column = 0; column < cells.size() && column < table.captions.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column < table.alignments.size())
                item->setTextAlignment(table.alignments[column]);
            list.setItem(row, column, item);
        }
    }
    WidenFiguresToFit(list, table);
}
