/*
 * Empties an area of its decor groups placement by placement through TakePlacement, then clears
 * the area's decor flag.
 */
#include "DecorRemoval.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "decor/DecorPlacements.h"

void TakeAllDecorPlacements(CTileArea& area)
{
    while (!area.decors.empty()) {
        const auto decorNode = area.decors.begin();
        CDecorating* decor = *decorNode;
        if (decor->placements.empty()) {
            // A group without placements has nothing left to record.
            area.decors.erase(decorNode);
            delete decor;
            continue;
        }
        // Both iterators are fetched anew on each pass, because the pass before changed the lists
        // they point into.
        const auto placementNode = decor->placements.begin();
        TakePlacement(area, DecorPlacementHit{decor, decorNode, *placementNode, placementNode}, false);
    }
    area.bDecoratings = false;
}
