#include "ShownSelection.h"

#include "area/CTileArea.h"
#include "contour/CAreaContour.h"
#include "doc/ProjectContent.h"
#include "environment/CHLine.h"

#include <QPainterPath>

#include <cmath>

namespace {

// How far (device pixels) the outline's pen, a region's rounding and a
// polygon's scan reach beyond an outline.
constexpr int32_t kPenReach = 3;
// How far (model units) a laying origin's mark reaches from the origin: its
// lines run 38 units on, their arrow heads 10 more, its circle 12 round.
constexpr double kOriginMarkReach = 56.0;
// A vertex mark is a square of this many device pixels each way, at least
// one model unit.
constexpr double kVertexMarkPixels = 4.0;

// The region grown (or shrunk) by a pixel at a time, along x, then along y.
QRegion Grown(QRegion region, int32_t pixels)
{
    for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)})
        for (int32_t i = 0; i < pixels; ++i)
            region = region.united(region.translated(step)).united(region.translated(-step));
    return region;
}

QRegion Shrunk(QRegion region, int32_t pixels)
{
    for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)})
        for (int32_t i = 0; i < pixels; ++i)
            region = region.intersected(region.translated(step)).intersected(region.translated(-step));
    return region;
}

// The pixels within reach of the region's edge, inside and out: where its
// outline is drawn.
QRegion EdgeBand(const QRegion& region, int32_t reach) { return Grown(region, reach) - Shrunk(region, reach); }

} // namespace

ShownSelection ShownSelection::Of(const ProjectContent& project, const QTransform& mapping, bool shapeMarks,
                                  const QRegion& openings)
{
    ShownSelection shown;
    shown.m_valid = true;
    shown.m_mapping = mapping;
    shown.m_shapeMarks = shapeMarks;
    shown.m_openings = openings;
    const double originReach = kOriginMarkReach * std::abs(mapping.m11()) + kPenReach;
    for (const CTileArea* area = project.tileAreas.firstArea; area; area = area->nextArea) {
        Area shownArea;
        shownArea.area = area;
        shownArea.picked = area->picked;
        shownArea.layingDrawn = area->isTiled && area->IsLayingShown();
        if (area->deviceRegion)
            shownArea.region = area->deviceRegion->ToQRegion();
        const QPointF origin = mapping.map(QPointF(area->paveRefX, area->paveRefY));
        shownArea.originMark =
            QRectF(origin - QPointF(originReach, originReach), QSizeF(2 * originReach, 2 * originReach))
                .toAlignedRect();
        shown.m_areas.push_back(std::move(shownArea));
    }
    shown.m_active = project.tileAreas.activeArea;
    if ((shown.m_selectedOpening = project.selectedOpening))
        shown.m_selectedOpeningBox = mapping.map(shown.m_selectedOpening->BuildPath())
                                         .boundingRect()
                                         .toAlignedRect()
                                         .adjusted(-kPenReach, -kPenReach, kPenReach, kPenReach);
    for (const auto& line : project.paveEnv.hlines.Lines())
        if (line->selected)
            shown.m_selectedLines.push_back(line.get());
    shown.m_currentLine = project.paveEnv.hlines.current;
    return shown;
}

std::optional<QRegion> ShownSelection::AreaChange(const Area& was, const Area& is) const
{
    if (was.area != is.area)
        return std::nullopt;
    if (was.picked == is.picked && was.layingDrawn == is.layingDrawn)
        return QRegion();
    QRegion changed = QRegion(was.originMark) + is.originMark;
    // A hatch takes the pick's colour; a laying shown or hidden changes the
    // whole area, and the wall under it.
    if (was.layingDrawn != is.layingDrawn || !is.layingDrawn)
        return changed + Grown(was.region + is.region, kPenReach);
    // The outline takes the pick's pen; openings are not drawn over a
    // picked area.
    return changed + EdgeBand(is.region, kPenReach) + (Grown(m_openings, kPenReach) & Grown(is.region, kPenReach));
}

std::optional<QRegion> ShownSelection::ChangedPixels(const ShownSelection& now) const
{
    if (!m_valid || !now.m_valid || m_mapping != now.m_mapping || m_areas.size() != now.m_areas.size() ||
        m_selectedLines != now.m_selectedLines || m_currentLine != now.m_currentLine)
        return std::nullopt;
    QRegion changed;
    for (size_t i = 0; i < m_areas.size(); ++i) {
        const std::optional<QRegion> area = AreaChange(m_areas[i], now.m_areas[i]);
        if (!area)
            return std::nullopt;
        changed += *area;
    }
    // The active area's vertex marks, where the scene shows them.
    if ((m_active != now.m_active || m_shapeMarks != now.m_shapeMarks) && (m_shapeMarks || now.m_shapeMarks)) {
        const double scale = std::abs(m_mapping.m11());
        const double markUnits = std::max(1.0, std::round(kVertexMarkPixels / scale)) + 1.0;
        const auto reach = int32_t(std::ceil(markUnits * scale)) + kPenReach;
        for (const Area& area : m_areas)
            if (area.area == m_active || area.area == now.m_active)
                changed += EdgeBand(area.region, reach);
    }
    if (m_selectedOpening != now.m_selectedOpening)
        changed += QRegion(m_selectedOpeningBox) + now.m_selectedOpeningBox;
    return changed;
}
