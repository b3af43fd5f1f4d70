#pragma once

#include "ShownTable.h"

class CBrandLinkList;
class CTileArea;
class CTileAreaList;
class IProjectLists;

// The budget of one area as its two lists show it.
struct AreaBudgetTables
{
    // A row per use of a tile on the area (primary, secondary, each pattern
    // tile, each decor): 15 columns, the first empty and of width 0.
    ShownTable detailed;
    // A row per distinct tile, counts and prices summed: 13 columns.
    ShownTable summary;
};

// The area's budget with empty tables: the captions, widths and alignments.
AreaBudgetTables EmptyAreaBudget();

// Recounts the area when it is laid (the counts stay in it) and builds both
// tables. The area may be a working copy that areas does not hold; areas
// gives the neighbours that cover it. Each maker of a new summary row goes
// into brands once, when brands are collected.
AreaBudgetTables BuildAreaBudget(CTileArea& area, CTileAreaList& areas, IProjectLists& patterns,
                                 CBrandLinkList* brands);
