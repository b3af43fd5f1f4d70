#pragma once
// The host's font record (a Windows LOGFONTA), shared by room and balcony
// labels and by the 2D elements' canvases.
#include <cstddef>
#include <cstdint>

namespace dmconn {

#pragma pack(push, 1)
struct LogFontRecord {
    int32_t height;  // a room label: negative pixels; a 2D label: points
    int32_t width;
    int32_t escapement;  // tenths of a degree
    int32_t orientation;
    int32_t weight;
    uint8_t italic;
    uint8_t underline;
    uint8_t strikeOut;
    uint8_t charSet;
    uint8_t outPrecision;
    uint8_t clipPrecision;
    uint8_t quality;
    uint8_t pitchAndFamily;
    char faceName[32];
};
#pragma pack(pop)
static_assert(offsetof(LogFontRecord, weight) == 16 && offsetof(LogFontRecord, italic) == 20 &&
              offsetof(LogFontRecord, charSet) == 23 && offsetof(LogFontRecord, faceName) == 28 &&
              sizeof(LogFontRecord) == 60);

} // namespace dmconn
