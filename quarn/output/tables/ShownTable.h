#pragma once

#include <QList>
#include <QStringList>

// A table as a dialog shows it: its column captions and the cell texts of
// its rows, formatted as displayed ("%.2f" prices, "N/A", empty cells).
struct ShownTable
{
    QStringList captions;
    QList<QStringList> rows;
};
