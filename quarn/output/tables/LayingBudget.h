#pragma once

#include "ShownTable.h"

class CBrandLinkList;
class CTileAreaList;
class IProjectLists;

// The laying budget of the whole project as its dialog shows it.
struct LayingBudgetTables
{
    // Per area its own row, then a row per tile laid on it: 16 columns.
    ShownTable detailed;
    // One row per distinct tile, counts and prices summed: 13 columns, the
    // first hidden and empty.
    ShownTable summary;
};

// Lays every area again in count-only mode (the counts stay in the areas)
// and builds both tables. Each maker of a summary row goes into brands once,
// in the order of first use. patterns finds the pattern of a pattern laying.
LayingBudgetTables BuildLayingBudget(CTileAreaList& areas, IProjectLists& patterns, CBrandLinkList& brands);
