#pragma once
// The roof component's construction blocks, its roof polygon entries and
// the dormer records, as the library and the stand-in host share them.
// Blocks without addresses keep their byte layout; records with an address
// keep their field order with native (8-byte) addresses.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dmconn {

// The four construction blocks, read and written whole.
enum class RoofBlock { General, Details, TimberConstruction, TimberSizes };
constexpr std::size_t kRoofGeneralSize = 40;
constexpr std::size_t kRoofDetailsSize = 56;
constexpr std::size_t kRoofTimberConstructionSize = 64;
constexpr std::size_t kRoofTimberSizesSize = 112;
using RoofBlockBytes = std::array<uint8_t, kRoofTimberSizesSize>;  // room for the largest

// A property of a construction block: doubles 64-bit, longs and flags
// 32-bit; a flag is written 1 or 0 and any non-zero value reads true.
struct RoofConstructionField {
    enum class Type { Double, Long, Flag };
    const char* name;
    RoofBlock block;
    std::size_t offset;
    Type type;
};
inline constexpr RoofConstructionField kRoofConstructionFields[] = {
    {"dickeEindeckung", RoofBlock::General, 8, RoofConstructionField::Type::Double},
    {"dickeKonstruktion", RoofBlock::General, 0, RoofConstructionField::Type::Double},
    {"DachrinnenDurchmesser", RoofBlock::General, 16, RoofConstructionField::Type::Double},
    {"EindeckungTransparent", RoofBlock::General, 24, RoofConstructionField::Type::Flag},
    {"DachHorizontalBegrenzen", RoofBlock::General, 28, RoofConstructionField::Type::Flag},
    {"SchnittHoehe", RoofBlock::General, 32, RoofConstructionField::Type::Double},
    {"MitDachrinne", RoofBlock::Details, 0, RoofConstructionField::Type::Flag},
    {"MitTraufDetails", RoofBlock::Details, 4, RoofConstructionField::Type::Flag},
    {"TraufDetailTyp", RoofBlock::Details, 8, RoofConstructionField::Type::Long},
    {"MitFirstSteinen", RoofBlock::Details, 12, RoofConstructionField::Type::Flag},
    {"PfettenKoepfeSichtbar", RoofBlock::Details, 16, RoofConstructionField::Type::Flag},
    {"SparrenKopfLaenge", RoofBlock::Details, 24, RoofConstructionField::Type::Double},
    {"SparrenKopfTiefe", RoofBlock::Details, 32, RoofConstructionField::Type::Double},
    {"GesimsHoeheStirn", RoofBlock::Details, 40, RoofConstructionField::Type::Double},
    {"GesimsNeigungStirn", RoofBlock::Details, 48, RoofConstructionField::Type::Double},
    {"MitSparren", RoofBlock::TimberConstruction, 0, RoofConstructionField::Type::Flag},
    {"MitKehlbalken", RoofBlock::TimberConstruction, 4, RoofConstructionField::Type::Flag},
    {"MitGratsparren", RoofBlock::TimberConstruction, 8, RoofConstructionField::Type::Flag},
    {"MitFusspfetten", RoofBlock::TimberConstruction, 12, RoofConstructionField::Type::Flag},
    {"MitFirstpfetten", RoofBlock::TimberConstruction, 16, RoofConstructionField::Type::Flag},
    {"MitMittelpfetten", RoofBlock::TimberConstruction, 20, RoofConstructionField::Type::Flag},
    {"HoeheUKMittelpfetten", RoofBlock::TimberConstruction, 24, RoofConstructionField::Type::Double},
    {"HoeheUKKehlbalken", RoofBlock::TimberConstruction, 32, RoofConstructionField::Type::Double},
    {"MaxSparrenAbstand", RoofBlock::TimberConstruction, 40, RoofConstructionField::Type::Double},
    {"AbstandOrtgangSparren", RoofBlock::TimberConstruction, 48, RoofConstructionField::Type::Double},
    {"MaxUeberstandEindeckung", RoofBlock::TimberConstruction, 56, RoofConstructionField::Type::Double},
    {"SparrenBreite", RoofBlock::TimberSizes, 0, RoofConstructionField::Type::Double},
    {"SparrenDicke", RoofBlock::TimberSizes, 8, RoofConstructionField::Type::Double},
    {"KehlbalkenBreite", RoofBlock::TimberSizes, 16, RoofConstructionField::Type::Double},
    {"KehlbalkenDicke", RoofBlock::TimberSizes, 24, RoofConstructionField::Type::Double},
    {"GratsparrenBreite", RoofBlock::TimberSizes, 32, RoofConstructionField::Type::Double},
    {"GratsparrenDicke", RoofBlock::TimberSizes, 40, RoofConstructionField::Type::Double},
    {"FusspfettenBreite", RoofBlock::TimberSizes, 48, RoofConstructionField::Type::Double},
    {"FusspfettenDicke", RoofBlock::TimberSizes, 56, RoofConstructionField::Type::Double},
    {"MittelpfettenBreite", RoofBlock::TimberSizes, 64, RoofConstructionField::Type::Double},
    {"MittelpfettenDicke", RoofBlock::TimberSizes, 72, RoofConstructionField::Type::Double},
    {"FirstpfettenBreite", RoofBlock::TimberSizes, 80, RoofConstructionField::Type::Double},
    {"FirstpfettenDicke", RoofBlock::TimberSizes, 88, RoofConstructionField::Type::Double},
    {"KehlbohlenBreite", RoofBlock::TimberSizes, 96, RoofConstructionField::Type::Double},
    {"KehlbohlenDicke", RoofBlock::TimberSizes, 104, RoofConstructionField::Type::Double},
};
// The kind of the purlin heads, served by a method pair instead of a property.
inline constexpr RoofConstructionField kPurlinHeadKindField{"PfettenKopfTyp", RoofBlock::Details, 20,
                                                            RoofConstructionField::Type::Long};

// One roof polygon or hole as the component lists them; the points are the
// component's (x, y, z floats).
struct RoofPolygonEntry {
    int32_t count;
    const float* points;
    float covering;
    float substructure;
    float construction;
    float eavesDirection[3];
    float direction[3];  // towards the ridge
    float normal[3];
    int32_t unused;
    int32_t parentIndex;  // >= 0: the opening's face; -1 roof face; -2 dormer roof face
    int32_t type;  // 0 roof face, 1 dormer roof face, 2 dormer hole, 3 terrace hole
};

// Which polygons GetPolygons selects (DM_Roof_Construction_Poly_Areas).
constexpr int32_t kRoofPolygonsOutside = 0;
constexpr int32_t kRoofPolygonsLowerExterior = 1;
constexpr int32_t kRoofPolygonsLowerInterior = 2;

template<class Value>
Value BlockValue(const RoofBlockBytes& block, std::size_t offset)
{
    Value value{};
    std::memcpy(&value, block.data() + offset, sizeof value);
    return value;
}
template<class Value>
void PutBlockValue(RoofBlockBytes& block, std::size_t offset, Value value)
{
    std::memcpy(block.data() + offset, &value, sizeof value);
}

} // namespace dmconn
