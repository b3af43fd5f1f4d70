#pragma once
// A dormer as the host gives it (HostModelCallbacks slot 285) and its
// geometry as the roof component keeps it, shared by the library and the
// stand-in host.
#include <array>
#include <cstddef>
#include <cstdint>

namespace dmconn {

struct DormerRecord {
    int32_t type;
    int32_t vertexCount;
    const float* vertices;  // vertexCount (x, y) pairs, the host's
};

struct DormerInfo {
    int32_t reference;  // the dormer in the roof component
    int32_t story;
    int32_t roof;
    int32_t frontWall;
    int32_t leftWall;
    int32_t rightWall;
    int32_t textureCount;
};
static_assert(sizeof(DormerInfo) == 28);

// The component's geometry block of a dormer and its extension.
constexpr std::size_t kDormerDataSize = 152;
using DormerData = std::array<uint8_t, kDormerDataSize>;
constexpr std::size_t kDormerDataExtSize = 4;
using DormerDataExt = std::array<uint8_t, kDormerDataExtSize>;

// A geometry value: its Get/Set method pair is named after it. Doubles are
// 64-bit, flags 32-bit (written 1 or 0).
struct DormerField {
    enum class Block { Data, Extension };
    const char* name;
    Block block;
    std::size_t offset;
    bool flag;
};
inline constexpr DormerField kDormerFields[] = {
    {"CursorAbstand", DormerField::Block::Data, 0, false},
    {"SchnittNeigung", DormerField::Block::Data, 8, false},
    {"SchnittHoehe", DormerField::Block::Data, 16, false},
    {"SchnittTraufHoehe", DormerField::Block::Data, 24, false},
    {"SchnittUeberstand", DormerField::Block::Data, 32, false},
    {"WandDicke", DormerField::Block::Data, 40, false},
    {"Breite", DormerField::Block::Data, 48, false},
    {"BreiteOben", DormerField::Block::Data, 56, false},
    {"UeberstandLinks", DormerField::Block::Data, 64, false},
    {"UeberstandRechts", DormerField::Block::Data, 72, false},
    {"NeigungLinks", DormerField::Block::Data, 80, false},
    {"NeigungRechts", DormerField::Block::Data, 88, false},
    {"TraufHoehe", DormerField::Block::Data, 96, false},
    {"Stich", DormerField::Block::Data, 112, false},
    {"FluegelBreite", DormerField::Block::Data, 120, false},
    {"Aufgesetzt", DormerField::Block::Data, 128, true},
    {"AufgesetzteFluegel", DormerField::Block::Data, 132, true},
    {"OeffnungBisDecke", DormerField::Block::Data, 136, true},
    {"DetailsUebernehmen", DormerField::Block::Data, 140, true},
    {"MitBlende", DormerField::Block::Data, 144, true},
    {"MitTraufunterbrechung", DormerField::Block::Extension, 0, true},
};

// The roof's record (HostModelCallbacks slot 268) as far as a dormer reads
// it: the roof's data reference in the component.
constexpr std::size_t kRoofRecordSize = 204;
constexpr std::size_t kRoofDataReferenceOffset = 180;

} // namespace dmconn
