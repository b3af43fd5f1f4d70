#pragma once
// The host's records of doors, wall holes, windows and roof windows, and the
// window component's construction record. Records without pointers keep the
// host's bytes exactly; those with pointers keep the host's field order with
// natural packing and 8-byte pointers. The stand-in host includes this
// header too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dmconn {

#pragma pack(push, 1)
struct DoorRecord {
    int32_t type;  // the variant of the host's multi-function button
    uint8_t reserved[16];
    int32_t textureIds[3];  // frame, left (or only) wing, right wing
    int32_t leftWingType;
    int32_t rightWingType;
    float leftWingAngle;
    float rightWingAngle;
    float baseHeight;
    float width;
    float height;
    uint8_t opensInwards;
    uint8_t hungLeft;
};
#pragma pack(pop)
static_assert(offsetof(DoorRecord, textureIds) == 20 && offsetof(DoorRecord, leftWingType) == 32 &&
              offsetof(DoorRecord, baseHeight) == 48 && offsetof(DoorRecord, width) == 52 &&
              offsetof(DoorRecord, opensInwards) == 60 && offsetof(DoorRecord, hungLeft) == 61 &&
              sizeof(DoorRecord) == 62);

// What the host tells of a placed door.
struct DoorInfoRecord {
    int32_t wall;
    float x;
    float y;
    const char* remark;
    float area;
    const char* areaFormula;
    int32_t leftSegment;
    int32_t rightSegment;
};
static_assert(offsetof(DoorInfoRecord, remark) == 16 && offsetof(DoorInfoRecord, areaFormula) == 32 &&
              offsetof(DoorInfoRecord, leftSegment) == 40 && sizeof(DoorInfoRecord) == 48);

struct DoorExtendedRecord {
    int32_t isExtended;
    int32_t type;
    int32_t subType;
    const char* typeName;
    const char* leafName1;
    const char* leafName2;
    const char* fileName;
    const char* leafFileName1;
    const char* leafFileName2;
};
static_assert(offsetof(DoorExtendedRecord, typeName) == 16 && sizeof(DoorExtendedRecord) == 64);

// Packed without any alignment: the numbers sit at odd offsets.
#pragma pack(push, 1)
struct HoleRecord {
    float leftBase;
    float leftHeight;
    uint8_t leftToTop;
    float leftAngle;  // radians; pi/2 is no mitre
    float rightBase;
    float rightHeight;
    uint8_t rightToTop;
    float rightAngle;
    float width;
    uint8_t texture[47];
    uint8_t hasOutline;
    int32_t outlineCount;
    const float* outline;  // (x, y) pairs
};
#pragma pack(pop)
static_assert(offsetof(HoleRecord, leftAngle) == 9 && offsetof(HoleRecord, rightBase) == 13 &&
              offsetof(HoleRecord, rightAngle) == 22 && offsetof(HoleRecord, width) == 26 &&
              offsetof(HoleRecord, texture) == 30 && offsetof(HoleRecord, hasOutline) == 77 &&
              offsetof(HoleRecord, outlineCount) == 78 && offsetof(HoleRecord, outline) == 82 &&
              sizeof(HoleRecord) == 90);

struct HoleInfoRecord {
    int32_t reserved0;
    float x;
    float y;
    int32_t reserved12;
    int32_t reserved16;
    int32_t leftSegment;
    int32_t rightSegment;
};
static_assert(offsetof(HoleInfoRecord, leftSegment) == 20 && sizeof(HoleInfoRecord) == 28);

struct WindowRecord {
    int32_t type;
    float width;
    float height;
    float parapetHeight;
    int32_t hungRight;  // 0: hinged on the left
    int32_t opensInwards;
};
static_assert(offsetof(WindowRecord, hungRight) == 16 && sizeof(WindowRecord) == 24);

struct WindowInfoRecord {
    int32_t key;  // the window's identity towards the window component
    int32_t wall;
    float x;
    float y;
    const char* remark;
    float area;
    const char* areaFormula;
    int32_t innerSegment;
    int32_t outerSegment;
    int32_t textureCount;
};
static_assert(offsetof(WindowInfoRecord, remark) == 16 && offsetof(WindowInfoRecord, areaFormula) == 32 &&
              offsetof(WindowInfoRecord, innerSegment) == 40 && offsetof(WindowInfoRecord, textureCount) == 48 &&
              sizeof(WindowInfoRecord) == 56);

struct RoofWindowRecord {
    int32_t type;
    float width;
    float height;
    int32_t hungRight;
    int32_t opensInwards;
    uint8_t reserved[24];
};
static_assert(offsetof(RoofWindowRecord, hungRight) == 12 && sizeof(RoofWindowRecord) == 44);

// One layer's hole of a roof window: points of x, y, z and 4 bytes unread.
struct RoofWindowHoleDescriptor {
    int32_t pointCount;
    const float* points;
};
static_assert(offsetof(RoofWindowHoleDescriptor, points) == 8 && sizeof(RoofWindowHoleDescriptor) == 16);
constexpr std::size_t kRoofWindowHolePointFloats = 4;

struct RoofWindowInfoRecord {
    int32_t key;
    int32_t roof;
    float planX;
    float planY;
    float x;
    float y;
    float z;
    const char* remark;
    float area;
    const char* areaFormula;
    uint8_t reserved[52];
    const RoofWindowHoleDescriptor* holes[4];  // outside, outer and inner construction, inside
    int32_t reserved2;
    int32_t textureCount;
};
static_assert(offsetof(RoofWindowInfoRecord, remark) == 32 && offsetof(RoofWindowInfoRecord, areaFormula) == 48 &&
              offsetof(RoofWindowInfoRecord, holes) == 112 && offsetof(RoofWindowInfoRecord, textureCount) == 148 &&
              sizeof(RoofWindowInfoRecord) == 152);

// The window component's construction record of a window: 364 bytes with
// 4-byte packing (doubles at offsets that are not multiples of 8), read
// through its field table.
constexpr std::size_t kWindowConstructionSize = 364;
using WindowConstructionRecord = std::array<uint8_t, kWindowConstructionSize>;

// The construction's properties by name: their offsets and types (doubles
// 64-bit, longs and flags 32-bit; a flag is 1 or 0).
struct WindowConstructionField {
    enum class Type { Double, Long, Flag };
    const char* name;
    std::size_t offset;
    Type type;
};
inline constexpr WindowConstructionField kWindowConstructionFields[] = {
    {"Breite", 0, WindowConstructionField::Type::Double},
    {"Hoehe", 8, WindowConstructionField::Type::Double},
    {"HoeheLinks", 16, WindowConstructionField::Type::Double},
    {"HoeheRechts", 24, WindowConstructionField::Type::Double},
    {"StichOben", 32, WindowConstructionField::Type::Double},
    {"StichUnten", 40, WindowConstructionField::Type::Double},
    {"BruestungsHoehe", 48, WindowConstructionField::Type::Double},
    {"HoeheOberlicht", 56, WindowConstructionField::Type::Double},
    {"HoeheBruestungsElement", 64, WindowConstructionField::Type::Double},
    {"RahmenDicke", 72, WindowConstructionField::Type::Double},
    {"RahmenBreite", 80, WindowConstructionField::Type::Double},
    {"RiegelBreite", 88, WindowConstructionField::Type::Double},
    {"RiegelBreiteUnten", 96, WindowConstructionField::Type::Double},
    {"PfostenBreite", 104, WindowConstructionField::Type::Double},
    {"AnschlagTiefe", 112, WindowConstructionField::Type::Double},
    {"AnschlagLinks", 120, WindowConstructionField::Type::Double},
    {"AnschlagRechts", 128, WindowConstructionField::Type::Double},
    {"AnschlagUnten", 136, WindowConstructionField::Type::Double},
    {"AnschlagOben", 144, WindowConstructionField::Type::Double},
    {"OberlichtSprossenBreite", 152, WindowConstructionField::Type::Double},
    {"OberlichtSprossenDicke", 160, WindowConstructionField::Type::Double},
    {"BasisSprossenBreite", 168, WindowConstructionField::Type::Double},
    {"BasisSprossenDicke", 176, WindowConstructionField::Type::Double},
    {"BruestungselementSprossenBreite", 184, WindowConstructionField::Type::Double},
    {"BruestungselementSprossenDicke", 192, WindowConstructionField::Type::Double},
    {"PfostenErsterAbstand", 200, WindowConstructionField::Type::Double},
    {"PfostenAbstand", 208, WindowConstructionField::Type::Double},
    {"RiegelErsterAbstand", 216, WindowConstructionField::Type::Double},
    {"RiegelAbstand", 224, WindowConstructionField::Type::Double},
    {"AnzahlPfosten", 232, WindowConstructionField::Type::Long},
    {"AnzahlRiegel", 236, WindowConstructionField::Type::Long},
    {"AnzahlSprossenHorizontalOberlicht", 240, WindowConstructionField::Type::Long},
    {"AnzahlSprossenVertikalOberlicht", 244, WindowConstructionField::Type::Long},
    {"AnzahlSprossenHorizontalBasis", 248, WindowConstructionField::Type::Long},
    {"AnzahlSprossenVertikalBasis", 252, WindowConstructionField::Type::Long},
    {"AnzahlSprossenHorizontalBruestungselement", 256, WindowConstructionField::Type::Long},
    {"AnzahlSprossenVertikalBruestungselement", 260, WindowConstructionField::Type::Long},
    {"AnschlagTyp", 264, WindowConstructionField::Type::Long},
    {"OberlichtTyp", 304, WindowConstructionField::Type::Long},
    {"LinksAngeschlagen", 268, WindowConstructionField::Type::Flag},
    {"NachInnenOeffnend", 272, WindowConstructionField::Type::Flag},
    {"MitGehrungLinks", 276, WindowConstructionField::Type::Flag},
    {"MitGehrungRechts", 280, WindowConstructionField::Type::Flag},
    {"MitFensterbank", 284, WindowConstructionField::Type::Flag},
    {"NurOeffnungErzeugen", 288, WindowConstructionField::Type::Flag},
    {"RiegelSymmetrisch", 292, WindowConstructionField::Type::Flag},
    {"PfostenSymmetrisch", 296, WindowConstructionField::Type::Flag},
    {"MitOberlicht", 300, WindowConstructionField::Type::Flag},
    {"MitBruestungselement", 308, WindowConstructionField::Type::Flag},
    {"BruestungselementAusgefuellt", 312, WindowConstructionField::Type::Flag},
};

// A number of a component's construction record (the window's, a roof's
// blocks) at its offset, and back.
template<class Value, std::size_t Size>
Value ConstructionValue(const std::array<uint8_t, Size>& record, std::size_t offset)
{
    Value value{};
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}
template<class Value, std::size_t Size>
void PutConstructionValue(std::array<uint8_t, Size>& record, std::size_t offset, Value value)
{
    std::memcpy(record.data() + offset, &value, sizeof value);
}

// Fields of the construction record that the window members use directly.
constexpr std::size_t kSwappedLeftRightOffset = 316;
constexpr std::size_t kSwappedInsideOutOffset = 320;
constexpr std::size_t kTopAngleOffset = 324;
constexpr std::size_t kBottomAngleOffset = 332;
constexpr std::size_t kLeftAngleOffset = 340;
constexpr std::size_t kRightAngleOffset = 348;
constexpr std::size_t kTopAngleAbsoluteOffset = 356;
constexpr std::size_t kBottomAngleAbsoluteOffset = 360;

} // namespace dmconn
