#pragma once

#include "environment/CDrawEnvironment.h"
#include "environment/RasterGrid.h"
#include "environment/SnapState.h"
#include "environment/PaveEnvironmentRoles.h"

#include <QPoint>

#include <cstdint>
#include <memory>
#include <vector>

class CHLine;
class QPainter;
struct SnapTargets;

// The drawing environment of laying mode (plan units): raster, helper lines,
// the crossings and edge midpoints of walls, openings, tile areas and helper
// lines collected for snapping, and the snap marker.
class CPaveEnvironment
{
public:
    // The host (the document) must outlive the environment.
    explicit CPaveEnvironment(PaveEnvironmentRoles host);
    virtual ~CPaveEnvironment();
    CPaveEnvironment(const CPaveEnvironment&) = delete;
    CPaveEnvironment& operator=(const CPaveEnvironment&) = delete;

    // For a new or read project: no snap, no marker, no helper lines, empty
    // point lists. The raster stays.
    void Reset();
    void DrawRaster(QPainter& painter, bool drawRaster, bool drawLines) const
    {
        RenderRaster(painter, 1, drawRaster, drawLines);
    }
    // The same for a picture of the wall: every coordinate divided by the
    // factor (integer division).
    void RenderRaster(QPainter& painter, int32_t factor, bool drawRaster, bool drawLines) const;
    // Snaps the cursor to the first target that answers, in the order:
    // vertex (walls, then openings, then tile areas, as [Snap] Target
    // allows), edge midpoint, crossing, edge, helper line, raster point.
    // When found the cursor point becomes the snapped point. All switches
    // off: nothing changes and the result is false.
    bool SnapCursor(QPoint& point, const SnapTargets& targets);
    void DrawSnapMarker(QPainter& painter) { snap.DrawMarker(painter, m_host.pens); }
    void EraseSnapMarker(QPainter& painter) { snap.EraseMarker(painter, m_host.pens); }
    // Appends the line and rebuilds both crossing lists.
    void InsertHLine(std::unique_ptr<CHLine> line);
    // The crossings of the helper lines among themselves.
    void UpdateIntersections();
    // Every crossing of helper lines, walls, openings and tile areas; run
    // after every change of them (between runs snapping uses the old points).
    void RebuildSnapPoints();
    // The edge midpoints of walls, openings and tile areas.
    void RebuildMidpoints();
    // The nearest crossing or midpoint within the tolerance square.
    bool FindCrossing(QPoint point, int32_t tolerance, QPoint& crossing) const;
    bool FindMidpoint(QPoint point, int32_t tolerance, QPoint& midpoint) const;

    std::vector<QPoint> lineCrossings;
    std::vector<QPoint> crossings;
    std::vector<QPoint> midpoints;
    CDrawEnvironment hlines;
    RasterGrid raster{100, 100, 120, 120};
    SnapState snap{5, 10};

private:
    PaveEnvironmentRoles m_host;
};
