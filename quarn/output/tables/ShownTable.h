#pragma once

#include <QList>
#include <QStringList>
#include <Qt>

// A table as a dialog shows it: its column captions, widths (pixels) and
// alignments, and the cell texts of its rows, formatted as displayed
// ("%.2f" prices, "N/A", empty cells). Exports read captions and cells;
// the printout spreads the columns in the proportions of the widths.
struct ShownTable
{
    QStringList captions;
    QList<int> widths;
    QList<Qt::Alignment> alignments;
    QList<QStringList> rows;
};
