// The status bar's texts for the tile, area, pattern tile and helper line
// under work, and the checks of a newly drawn tile area.
#include "doc/CQuarnDoc.h"
#include "doc/IFrameDialogs.h"
#include "doc/IStatusPane.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "area/CTileArea.h"
#include "contour/CAreaContour.h"
#include "missing/CMissingTileList.h"
#include "environment/CHLine.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"

#include "numbers/Rounding.h"
#include "strings/FormatStr.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "MissingTilesStringIds.h"

#include <cmath>
#include <numbers>

namespace {

// Smallest surface (square model units) and side (model units) of a new area.
constexpr float kMinimumSurface = 1000.0f;
// Both limits are inclusive: a surface of exactly 1000 and a side of exactly 10 pass.
constexpr int32_t kMinimumRectangleSide = 10;

// Where an edge of an area lies against an outline's extent lo..hi on one
// axis with the tolerance t: -2 / +2 beyond the band, -1 / +1 in the band
// before / behind, 0 within.
int32_t ClassifyEdge(int32_t v, int32_t lo, int32_t hi, int32_t t)
{
    // The outer tests come first, so the later ones only ever see values inside the tolerance
    // band. With lo 0, hi 1000 and t 20, -21 gives -2, -15 gives -1, 1000 gives 0, 1020 gives 1
    // and 1021 gives 2.
    if (v < lo - t)
        return -2;
    if (v > hi + t)
        return 2;
    if (v < lo)
        return -1;
    if (v > hi)
        return 1;
    return 0;
}

// The classes of both edges of one axis.
struct AxisFit
{
    // Class of the left or top edge; the two tests below rely on this edge not lying beyond the
    // other one.
    int32_t low;
    int32_t high;
    // Wholly inside one band beside the outline.
    bool InBand() const { return std::abs(low + high) == 2 && low > -2 && high < 2; }
    // Within the extent grown by the band.
    bool Within() const { return std::abs(low + high) <= 2 && low >= -1 && high <= 1; }
};

} // namespace

// A null tile clears the pane, so callers pass on a failed lookup without a check of their own.
void CQuarnDoc::ShowTileText(const CAreaTile* tile)
{
    if (!tile) {
        m_frame.statusPane->SetStatusInfo(QString());
        return;
    }
    m_frame.statusPane->SetStatusInfo(platform::FormatStr(QStringLiteral("%s (%dx%d)"), tile->title,
                                               RoundHalfUp(tile->width),
                                               RoundHalfUp(tile->height)));
}

// The engine hands over a pattern tile's tile.
void CQuarnDoc::ShowTileStatus(const CAreaTile* tile) { ShowTileText(tile); }

// An area that is not tiled, another pave type or a pattern that is not found leaves the tile
// null, which clears the text.
void CQuarnDoc::ShowAreaStatus(const CTileArea* area)
{
    const CAreaTile* tile = nullptr;
    if (area && area->isTiled) {
        if (area->paveType == CTileArea::kOneTile || area->paveType == CTileArea::kTwoTiles) {
            tile = area->primaryTile.get();
        } else if (area->paveType == CTileArea::kPattern) {
            // A pattern has several tiles; the one of its primary area stands for it here.
            const CPattern* pattern = m_project.patterns.FindById(area->patternID);
            const CPatternArea* primary = pattern ? pattern->areas.Primary() : nullptr;
            tile = primary ? &primary->Tile() : nullptr;
        }
    }
    ShowTileText(tile);
}

// The last entry of the selection decides the text. In pattern mode that is the active pattern's
// selection, and the tile areas' selection is not looked at.
void CQuarnDoc::UpdateSelectionStatus()
{
    if (m_pView && m_pView->IsPatternMode()) {
        const CPattern* pattern = m_project.patterns.Active();
        const CPatternArea* last =
            pattern && !pattern->areas.Selection().empty() ? pattern->areas.Selection().back() : nullptr;
        ShowTileText(last ? &last->Tile() : nullptr);
        return;
    }
    const auto& selection = m_project.tileAreas.selection;
    ShowAreaStatus(selection.empty() ? nullptr : selection.back().get());
}

void CQuarnDoc::ShowAngleStatus(const CHLine* line)
{
    const double dx = line ? double(line->b.x() - line->a.x()) : 0.0;
    const double dy = line ? double(line->b.y() - line->a.y()) : 0.0;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction.
    if (!line || length == 0.0) {
        m_frame.statusPane->SetStatusInfo(QString());
        return;
    }
    // The arc cosine covers only 0 to 180 degrees, so the sign of dy picks the half: dx 100 with
    // dy -100 shows 45°, with dy 100 it shows 315°.
    double angle = std::acos(dx / length) * 180.0 / std::numbers::pi;
    if (dy > 0)
        angle = 360.0 - angle;
    // Nearly vertical lines show as exactly vertical: 89.4 becomes 90 and 270.8 becomes 270.
    // Nearly horizontal ones are only rounded.
    if (angle >= 89.0 && angle < 91.0)
        angle = 90.0;
    else if (angle > 269.0 && angle < 271.0)
        angle = 270.0;
    m_frame.statusPane->SetStatusInfo(platform::FormatStr(QStringLiteral("%.0f°"), angle));
}

// One fitting wall is enough, and the first one in list order decides. Refreshes the bounds of the
// area and of the walls it visits, and may set the area's noWallCrop; it never clears that flag.
bool CQuarnDoc::FitsWallOutline(CTileArea& area)
{
    area.UpdateBounds();
    const AreaRect bounds = area.boundRect;
    const int32_t t = 2 * m_settings.paveSettings.thickness;
    for (auto& wall : m_project.walls) {
        wall->UpdateBounds();
        const QRect extent = wall->Bounds();
        // The extent may have a negative width or height, while ClassifyEdge needs lo not above
        // hi.
        const int32_t loX = std::min(extent.x(), extent.x() + extent.width());
        const int32_t hiX = std::max(extent.x(), extent.x() + extent.width());
        const int32_t loY = std::min(extent.y(), extent.y() + extent.height());
        const int32_t hiY = std::max(extent.y(), extent.y() + extent.height());
        const AxisFit x{ClassifyEdge(bounds.left, loX, hiX, t), ClassifyEdge(bounds.right, loX, hiX, t)};
        const AxisFit y{ClassifyEdge(bounds.top, loY, hiY, t), ClassifyEdge(bounds.bottom, loY, hiY, t)};
        // Must come before the Within test, which such an area passes as well. With a wall from 0
        // to 1000 on both axes and t 20, an area from -15 to -5 on both lies wholly beside the
        // corner and gets the flag.
        if (x.InBand() && y.InBand()) {
            area.noWallCrop = true;
            return true;
        }
        if (x.Within() && y.Within())
            return true;
    }
    return false;
}

bool CQuarnDoc::IsAreaShapeValid(const CTileArea* area)
{
    // Written as a negated comparison so that a surface that is not a number is refused too.
    if (!area || !area->shapeDefined || !area->shapeChanged || !(area->surface >= kMinimumSurface))
        return false;
    if (area->type == CTileArea::kRectangle) {
        const auto* rect = dynamic_cast<const CRectTileArea*>(area);
        // The sides are checked besides the surface: a strip of 200 by 5 reaches 1000 square units
        // but fails here.
        return rect && rect->cornerCount >= 1 && std::abs(rect->x1 - rect->x2) >= kMinimumRectangleSide
               && std::abs(rect->y1 - rect->y2) >= kMinimumRectangleSide;
    }
    if (area->type == CTileArea::kPolygon) {
        const auto* polygon = dynamic_cast<const CPolygonTileArea*>(area);
        return polygon && polygon->VertexCount() > 0;
    }
    // Other types have no further condition than the common ones above.
    return true;
}

// The code is written on every path and names the first check that fails, so the order decides
// what is reported for an area with several troubles. The outline check also brings the bounds up
// to date before the later ones run.
bool CQuarnDoc::ValidateNewArea(CTileArea& area, int32_t& code)
{
    if (!FitsWallOutline(area))
        code = kAreaOffWalls;
    else if (!IsAreaShapeValid(&area))
        code = kAreaShapeInvalid;
    else if (!area.LiesOnWall())
        code = kAreaNotOnWall;
    else
        code = kAreaValid;
    return code == kAreaValid;
}

// Takes ownership of the pattern in every case: with no active pattern to replace, the one handed
// in is destroyed and the project stays unmodified. The result is 0 either way.
int32_t CQuarnDoc::ReplaceActivePattern(std::unique_ptr<CPattern> pattern)
{
    if (!m_project.patterns.Active() || !pattern)
        return 0;
    SetModifiedFlag();
    // The old pattern goes when this ends, after its users were laid anew.
    const std::unique_ptr<CPattern> old = m_project.patterns.ReplaceActive(std::move(pattern));
    // The id is read after the exchange, so it is the new pattern's.
    m_project.tileAreas.RelayPatternUsers(m_project.patterns.Active()->id);
    m_project.undo.RemoveAll();
    return 0;
}

// Patterns and tile areas add to one list, which lives only for this call. The status text is put
// back before either dialog opens.
int32_t CQuarnDoc::ShowTilesNotLoaded(const QString& projectName)
{
    m_frame.statusPane->ShowStatusText(platform::LoadStr(kStrSearchingMissingTiles));
    CMissingTileList missing;
    m_project.patterns.CollectTiles(&missing);
    m_project.tileAreas.CollectMissingTiles(&missing);
    m_frame.statusPane->SetStatusReady();
    if (missing.GetCount() == 0) {
        Ui().messageBox(kStrNoMissingTiles, platform::MessageIcon::Information);
        return 0;
    }
    // An empty project name falls back to the document's path.
    m_frame.dialogs->ShowMissingTiles(missing, projectName.isEmpty() ? m_pathName : projectName,
                              m_settings.userInfo.company);
    return 0;
}
