/*
 * Names the numbers by which the host tells its kinds of model objects apart, for comparing with
 * the kind it reports or for choosing the class of a new wrapper. The values have to match the
 * host's own numbering, so changing one would make objects of that kind go unrecognised or be
 * taken for another. They are grouped by subject and not sorted by value, so look through the
 * whole list before adding a number.
 */
#pragma once
// The host's kinds of model objects (DM_Domal_Objekt_Typen) that have a class.
#include <cstdint>

namespace dmconn {

constexpr int32_t kBuildingKind = 2;
constexpr int32_t kStoryKind = 3;
constexpr int32_t kOutlineKind = 11;
constexpr int32_t kTerrainKind = 15;
constexpr int32_t kRoomKind = 4;
constexpr int32_t kWallKind = 5;
constexpr int32_t kWallSegmentKind = 12;
constexpr int32_t kWindowKind = 7;
constexpr int32_t kDoorKind = 8;
constexpr int32_t kRoofWindowKind = 18;
constexpr int32_t kGaubeKind = 29;  // a dormer
// Roofs and stairs.
constexpr int32_t kRoofKind = 6;
constexpr int32_t kStairCaseKind = 9;
constexpr int32_t kRoofAreaKind = 30;
constexpr int32_t kHoleKind = 22;
constexpr int32_t kSupportKind = 13;
constexpr int32_t kChimneyKind = 14;
constexpr int32_t kCeilingOpeningKind = 16;
constexpr int32_t kCeilingKind = 17;
constexpr int32_t kBeamKind = 23;
constexpr int32_t kVirtualWallKind = 28;
constexpr int32_t kObjectConstructorKind = 24;
constexpr int32_t kObject3DKind = 25;
constexpr int32_t kPlatformKind = 32;
constexpr int32_t kBoxKind = 36;
constexpr int32_t kDwellingKind = 37;
constexpr int32_t kBalconyKind = 44;
constexpr int32_t kBanisterKind = 50;
// Views and annotations.
constexpr int32_t kGuideKind = 19;
constexpr int32_t kLabelingKind = 20;
constexpr int32_t kDimensionKind = 21;
constexpr int32_t kCutKind = 26;
constexpr int32_t kCutViewKind = 27;
constexpr int32_t kViewKind = 34;

} // namespace dmconn
