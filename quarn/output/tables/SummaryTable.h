#pragma once

#include "ShownTable.h"

#include <cstdint>

struct CTileCount;
class CTileCountList;

// How a summary shows a tile's size in whole millimetres: the project budget
// rounds (an exact half down), the area and host-project budgets cut the
// fraction off.
enum class SummarySize { Rounded, Truncated };

// A summary of tiles: 13 columns, the first empty and of width 0, then the
// summed counts, the tile, its size and maker, the prices and the currency.
ShownTable EmptySummaryTable();

// The summary row of one tile-count record.
QStringList SummaryRow(const CTileCount& record, SummarySize size);

// A row per record of the list, in its order; records without pieces are
// left out.
void AppendSummaryRows(ShownTable& summary, const CTileCountList& sums, SummarySize size);

