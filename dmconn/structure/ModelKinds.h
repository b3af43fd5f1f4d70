#pragma once
// The host's kinds of model objects (DM_Domal_Objekt_Typen) that have a class.
#include <cstdint>

namespace dmconn {

constexpr int32_t kBuildingKind = 2;
constexpr int32_t kStoryKind = 3;
constexpr int32_t kOutlineKind = 11;
constexpr int32_t kTerrainKind = 15;
constexpr int32_t kObject3DKind = 25;

} // namespace dmconn
