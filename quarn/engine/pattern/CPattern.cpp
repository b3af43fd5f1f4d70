/*
 * Edits a pattern's tiles, keeps its origin in step with the primary tile, and reports the
 * pattern's use, size and missing tiles. The tile list chooses and deletes; the methods here
 * decide from its result whether origin and originUpdated change. Turning tiles or changing the
 * gap ends in BuildShapes, because the gap contours derive from both outline and gap.
 */
#include "pattern/CPattern.h"

#include "pattern/CPatternArea.h"

#include "area/CTileArea.h"
#include "pattern/PatternRoles.h"
#include "host/IEngineSettings.h"
#include "host/IProjectLists.h"
#include "missing/CMissingTileList.h"
#include "tile/CAreaTile.h"

#include "numbers/NumberText.h"

#include <algorithm>

namespace {

int32_t GapSetting(const IEngineSettings& settings)
{
    return platform::ParseInt(settings.SettingValue("Pave settings", "Gap")).value_or(5);
}

} // namespace

// The initialisers read the parameter because m_host is declared last and is not yet set when gap
// and areas are built.
CPattern::CPattern(PatternRoles host) : gap(GapSetting(host.settings)), areas(host.status), m_host(host) {}

CPattern::~CPattern() = default;

// Offsets are measured from the primary tile, so it must be chosen before they are updated.
void CPattern::FollowNewPrimary(bool moveOrigin)
{
    QPoint position;
    areas.FindPrimary(position);
    areas.UpdateOffsets();
    if (moveOrigin)
        origin = position;
}

int32_t CPattern::RemoveOutsideAreas()
{
    int32_t removed = 0;
    bool primaryRemoved = false;
    // Gathered first because Remove changes the list that the loop walks.
    std::vector<const CPatternArea*> outside;
    for (const auto& area : areas.Areas())
        if (!area->IsInWorkspace())
            outside.push_back(area.get());
    for (const CPatternArea* area : outside) {
        primaryRemoved = primaryRemoved || area == areas.Primary();
        areas.Remove(area);
        ++removed;
    }
    if (areas.IsEmpty()) {
        originUpdated = false;
    } else if (primaryRemoved) {
        FollowNewPrimary(true);
        originUpdated = true;
    }
    return removed;
}

void CPattern::DeleteSelected()
{
    const bool primaryReplaced = areas.DeleteSelected();
    if (areas.IsEmpty())
        originUpdated = false;
    else if (primaryReplaced && originUpdated)
        origin = areas.Primary()->position;
}

void CPattern::RotateSelected(float angle)
{
    for (CPatternArea* area : areas.Selection())
        area->Rotate(angle);
    areas.BuildShapes(gap);
}

void CPattern::SetGap(int32_t newGap)
{
    gap = newGap;
    areas.BuildShapes(gap);
}

bool CPattern::DefineOrigin()
{
    if (areas.IsEmpty())
        return false;
    FollowNewPrimary(true);
    originUpdated = true;
    return true;
}

void CPattern::CountUsage()
{
    const std::vector<CTileArea*> tileAreas = m_host.lists->TileAreas();
    // A matching patternID is not enough: the area must also be laid as a pattern.
    usage = static_cast<int32_t>(std::count_if(tileAreas.begin(), tileAreas.end(), [this](const CTileArea* a) {
        return a->paveType == CTileArea::kPattern && a->patternID == id;
    }));
}

int32_t CPattern::GetExtent(QPoint* extent) const
{
    if (!extent)
        return -1;
    // With origin (0, 0), the default vectors, gap 5 and one 150 x 80 tile at (10, 20), the maxima
    // are 160 and 100, and the result is (170, 110).
    int32_t maxX = origin.x(), maxY = origin.y();
    for (const auto& area : areas.Areas()) {
        const QSize e = area->Extent();
        maxX = std::max(maxX, area->position.x() + e.width());
        maxY = std::max(maxY, area->position.y() + e.height());
    }
    // The vectors' own components, not their end points.
    maxX = std::max({maxX, nextH.x(), nextV.x()});
    maxY = std::max({maxY, nextH.y(), nextV.y()});
    *extent = QPoint(maxX + 2 * gap, maxY + 2 * gap);
    return 0;
}

int32_t CPattern::CollectMissingTiles(CMissingTileList* list) const
{
    if (!list)
        return -1;
    int32_t added = 0;
    for (const auto& area : areas.Areas()) {
        if (area->Tile().databaseNumber == -1) {
            list->AddHead(&area->Tile(), CMissingTileList::kPatternTile, name);
            ++added;
        }
    }
    return added;
}
