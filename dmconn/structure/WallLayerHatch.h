#pragma once
// The hatch module's conversions of hatch identifiers, as the wall layers
// bind them: DmHatchGUIDToString and DmHatchStringToGUID. The module is
// bound at the first wall layer; a missing module or function is reported
// once per process.
#include "WallRecords.h"

#include <QString>

namespace dmconn {

// 1 when both functions are bound.
int LoadWallLayerHatch();
// The text of a hatch identifier; null when the function is not bound or
// knows no text.
QString HatchText(const HatchGuid& guid);

} // namespace dmconn
