#pragma once

#include "hostside/CSideOutline.h"
#include "environment/CHLine.h"
#include "polygon/PolygonWithHoles.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// Construction types of the surfaces that come from the host.
enum HostConstructionType : int32_t {
    actFloor = 0,
    actCeiling = 1,
    actWall = 2,
    actUnterzug = 3, // beam
    actSupport = 4,
    actChimney = 5,
};

// One side of a host element, or the floor or ceiling of a room, in the
// side's own plane (x along the side from its start, y the height, metres):
// its outline, its openings and the helper lines of its joints. The host
// link builds it; the document lays it out as a wall and takes the helper
// lines over into its laying environment.
class CDomalSideRecord
{
public:
    // A floor is side 1 of its room, a ceiling side 0.
    CDomalSideRecord(int32_t constructionType, int32_t elementId, int32_t sideIndex);

    // Appends the point to the outline and widens the plan bounds.
    void AddPoint(float x, float y, float z = 0.0f, float u = 0.0f, float v = 0.0f);
    // Extent of the outline along the side (0 without points).
    float Width() const { return outline.empty() ? 0.0f : maxX - minX; }

    std::vector<HostPoint> outline;
    std::vector<CSideOutline> holes;
    std::vector<std::unique_ptr<CHLine>> helperLines;
    int32_t constructionType = 0;
    // Bounds of the outline only (not of the holes): the minima start at the
    // largest float, the maxima at the lowest.
    float minX;
    float maxX;
    float minY;
    float maxY;
    int32_t elementId = 0;
    int32_t sideIndex = 0;
    QString idText; // "element_side"
    uint32_t textureColor = 0; // 0x00BBGGRR
    // The cover face of a beam (type 3, side above 4).
    bool isCoverFace = false;
    // A room's floor or ceiling (type 0 or 1).
    bool isRoomFace = false;
    // The side meets the next side of the same element in a common corner.
    bool joinsNext = false;
};

using CDomalSideRecordList = std::vector<std::unique_ptr<CDomalSideRecord>>;
