#include "BudgetTableWidget.h"

#include "dialogs/FieldExchange.h"
#include "tables/ShownTable.h"

#include <QHeaderView>
#include <QTableWidget>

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
    list->horizontalHeader()->setMinimumSectionSize(0);
    return list;
}

void ShowBudgetTable(QTableWidget& list, const ShownTable& table)
{
    list.clear();
    list.setColumnCount(int(table.captions.size()));
    list.setHorizontalHeaderLabels(table.captions);
    for (int column = 0; column < table.captions.size(); ++column) {
        const int width = column < table.widths.size() ? table.widths[column] : 0;
        list.setColumnWidth(column, width);
        list.setColumnHidden(column, width == 0);
    }
    list.setRowCount(int(table.rows.size()));
    for (int row = 0; row < table.rows.size(); ++row) {
        const QStringList& cells = table.rows[row];
        for (int column = 0; column < cells.size() && column < table.captions.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column < table.alignments.size())
                item->setTextAlignment(table.alignments[column]);
            list.setItem(row, column, item);
        }
    }
}
