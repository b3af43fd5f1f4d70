#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentPatternDesign.h"

#include "area/CTileArea.h"
#include "contour/CAreaContour.h"

#include <algorithm>
#include <vector>

namespace {

// Walls keep borrowed pointers to the areas on them; a deleted area must not
// stay reachable through any of them.
void ForgetAreaOnWalls(OutlineList& walls, const CTileArea* area)
{
    for (auto& wall : walls)
        wall->areas.erase(std::remove(wall->areas.begin(), wall->areas.end(), area), wall->areas.end());
}

// The areas that lie on no wall, from the bottom of the stack to the top. The
// wall surface must be current, since the areas test themselves against it.
std::vector<CTileArea*> AreasOffWalls(CTileAreaList& areas)
{
    std::vector<CTileArea*> offWalls;
    for (CTileArea* area = areas.firstArea; area; area = area->nextArea)
        if (!area->LiesOnWall())
            offWalls.push_back(area);
    return offWalls;
}

void DeleteAreas(ProjectContent& project, const std::vector<CTileArea*>& areas)
{
    for (CTileArea* area : areas) {
        project.tileAreas.Remove(area);
        ForgetAreaOnWalls(project.walls, area);
        delete area;
    }
}

} // namespace

int32_t CQuarnDoc::RemoveInvalidObjects(bool patternMode)
{
    if (patternMode) {
        const int32_t removed = PatternDesign().RemoveActivePatternOutsideTiles();
        if (removed > 0) {
            m_project.undo.RemoveAll();
            SetModifiedFlag(true);
        }
        return removed;
    }
    BuildOutlineRegions();
    const std::vector<CTileArea*> offWalls = AreasOffWalls(m_project.tileAreas);
    // What is removed cannot be restored; the records go first, so that none
    // of them outlives an area it points at.
    if (!offWalls.empty())
        m_project.undo.RemoveAll();
    DeleteAreas(m_project, offWalls);
    return static_cast<int32_t>(offWalls.size());
}
