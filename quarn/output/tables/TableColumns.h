#pragma once

#include "ShownTable.h"
#include "TableStrings.h"

#include <cstdint>
#include <initializer_list>

// One column of a shown table: its caption's string id (0 for an empty
// caption), its width in pixels and how its cells are aligned.
struct TableColumn
{
    uint32_t captionId;
    int width;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Sets the table's captions, widths and alignments from the columns.
inline void SetColumns(ShownTable& table, std::initializer_list<TableColumn> columns)
{
    table.captions.clear();
    table.widths.clear();
    table.alignments.clear();
    for (const TableColumn& column : columns) {
        table.captions << (column.captionId ? platform::LoadStr(column.captionId) : QString());
        table.widths << column.width;
        table.alignments << column.alignment;
    }
}
