/*
 * Sets up a side's record with empty bounds and derived flags, then grows the bounds with each
 * outline point.
 */
#include "hostside/CDomalSideRecord.h"

#include "environment/CHLine.h"

#include <limits>

CDomalSideRecord::CDomalSideRecord(int32_t constructionType, int32_t elementId, int32_t sideIndex)
    : constructionType(constructionType),
      minX(std::numeric_limits<float>::max()),
      maxX(std::numeric_limits<float>::lowest()),
      minY(std::numeric_limits<float>::max()),
      maxY(std::numeric_limits<float>::lowest()),
      elementId(elementId),
      sideIndex(sideIndex),
      idText(QStringLiteral("%1_%2").arg(elementId).arg(sideIndex)),
      isCoverFace(constructionType == actUnterzug && sideIndex > 4),
      isRoomFace(constructionType == actFloor || constructionType == actCeiling)
{
}

void CDomalSideRecord::AddPoint(float x, float y, float z, float u, float v)
{
    outline.push_back(HostPoint{x, y, z, u, v});
    // Minimum and maximum are tested separately, because the first point must set both. Points at
    // x 2 and 5 give minX 2 and maxX 5, hence a width of 3.
    if (x <= minX)
        minX = x;
    if (x >= maxX)
        maxX = x;
    if (y <= minY)
        minY = y;
    if (y >= maxY)
        maxY = y;
}
