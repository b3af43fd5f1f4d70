#include "DecorRemoval.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "decor/DecorPlacements.h"

#include <iterator>

void TakeAllDecorPlacements(CTileArea& area)
{
    // The last group first: Undo appends each group it puts back, so the
    // groups come back in their order.
    while (!area.decors.empty()) {
        const auto decorNode = std::prev(area.decors.end());
        CDecorating* decor = *decorNode;
        if (decor->placements.empty()) {
            // A group without placements has nothing left to record.
            area.decors.erase(decorNode);
            delete decor;
            continue;
        }
        const auto placementNode = decor->placements.begin();
        TakePlacement(area, DecorPlacementHit{decor, decorNode, *placementNode, placementNode}, false);
    }
    area.bDecoratings = false;
}
