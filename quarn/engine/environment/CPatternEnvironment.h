#pragma once

#include "environment/CDrawEnvironment.h"
#include "environment/RasterGrid.h"
#include "environment/SnapState.h"
#include "environment/PatternEnvironmentRoles.h"

#include <QPoint>

#include <cstdint>
#include <memory>
#include <vector>

class CHLine;
class QPainter;
struct SnapTargets;

// The drawing environment of pattern-design mode (millimetres of the pattern
// workspace): raster, helper lines, their crossings and the snap marker.
class CPatternEnvironment
{
public:
    // The host (the document) must outlive the environment.
    explicit CPatternEnvironment(PatternEnvironmentRoles host);
    virtual ~CPatternEnvironment();
    CPatternEnvironment(const CPatternEnvironment&) = delete;
    CPatternEnvironment& operator=(const CPatternEnvironment&) = delete;

    // For a new or read project: no snap, no marker, no helper lines, no
    // crossings. The raster stays.
    void Reset();
    // The raster (drawRaster, [Settings] Grid) and the helper lines
    // (drawLines, [Settings] HelpLines).
    void DrawRaster(QPainter& painter, bool drawRaster, bool drawLines) const;
    // Snaps the cursor (model units) to the first target that answers, in
    // the order: tile vertex, gap vertex, gap mark, tile edge, gap edge (the
    // tiles of the active pattern), helper-line crossing, helper line,
    // raster point. The result tells whether something was found; the
    // snapped point is read from snap. All switches off: nothing changes.
    bool SnapCursor(QPoint point, const SnapTargets& targets);
    void DrawSnapMarker(QPainter& painter) { snap.DrawMarker(painter, m_host.pens); }
    void EraseSnapMarker(QPainter& painter) { snap.EraseMarker(painter, m_host.pens); }
    void InsertHLine(std::unique_ptr<CHLine> line);
    void UpdateIntersections();
    // The first crossing in list order within the tolerance square.
    bool FindCrossing(QPoint point, int32_t tolerance, QPoint& crossing) const;

    std::vector<QPoint> crossings;
    CDrawEnvironment hlines;
    RasterGrid raster{50, 50, 0, 0};
    SnapState snap{8, 3};

private:
    PatternEnvironmentRoles m_host;
};
