#pragma once

// The records that the DXF writer library takes by pointer, and the codes of
// its sections and tables. The program fills them and the library reads
// them, so both build on this one header. Texts are NUL-terminated CP1250;
// every byte not set is 0. Little-endian, no padding beyond what is named.

#include <cstddef>
#include <cstdint>

namespace drawport {

// Codes of dxfSectionBegin.
inline constexpr int32_t kSectionHeader = 1;
inline constexpr int32_t kSectionTables = 4;
inline constexpr int32_t kSectionEntities = 16;

// Codes of dxfTableTypeBegin.
inline constexpr int32_t kTableLayer = 8;
inline constexpr int32_t kTableLinetype = 16;
inline constexpr int32_t kTableStyle = 32;

// At most this many dash, gap and dot lengths fit into a line type record.
inline constexpr int kMaxLinetypeElements = 30;

struct LinetypeRecord {
    char name[516];
    char description[512];
    int32_t elementCount; // 0: a solid line
    double totalLength;
    double elements[kMaxLinetypeElements]; // > 0 dash, < 0 gap, 0 dot
};
static_assert(sizeof(LinetypeRecord) == 1280);
static_assert(offsetof(LinetypeRecord, description) == 516);
static_assert(offsetof(LinetypeRecord, elementCount) == 1028);
static_assert(offsetof(LinetypeRecord, totalLength) == 1032);
static_assert(offsetof(LinetypeRecord, elements) == 1040);

struct TextStyleRecord {
    char name[512];
    char fontFile[528];
    double widthFactor; // the program passes 1.0
    double textHeight;
    double reserved;
};
static_assert(sizeof(TextStyleRecord) == 1064);
static_assert(offsetof(TextStyleRecord, fontFile) == 512);
static_assert(offsetof(TextStyleRecord, widthFactor) == 1040);
static_assert(offsetof(TextStyleRecord, textHeight) == 1048);

struct VertexRecord {
    double x;
    double y;
    double reserved[6];
};
static_assert(sizeof(VertexRecord) == 64);

} // namespace drawport
