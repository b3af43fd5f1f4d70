#pragma once
// The host's records of the project and its settings (HostModelCallbacks),
// shared with domalsim. Records without pointers keep the host's bytes
// (the project record's fields sit at odd offsets); records with pointers
// keep the host's field order with the process's pointers.
#include <cstddef>
#include <cstdint>

namespace dmconn {

#pragma pack(push, 1)
// Read by slots 10 (a new project's settings) and 12, written by 11, taken by 13.
struct ProjectRecord {
    float backColorNight[3];
    float backColorDay[3];
    float origin[3];
    uint8_t scaleCode;  // 0 1:20, 1 1:50, 2 1:100, 3 the denominator
    uint16_t scaleDenominator;
    uint8_t unit;  // DM_Project_Settings DMME_*
    uint8_t paperSize;  // DM_Project_Settings DMPF_*
    uint16_t paperSizePrinter;
    uint8_t unused43[4];
    float paperWidth;
    float paperHeight;
    char paperSizeName[64];  // NUL-terminated when shorter (the host's may fill all 64)
    float worldRotation;
    float sheetCenter[2];
    uint8_t unused131[9];
};
#pragma pack(pop)
static_assert(sizeof(ProjectRecord) == 140);
static_assert(offsetof(ProjectRecord, paperSizePrinter) == 41 && offsetof(ProjectRecord, paperSizeName) == 55);

// Slot 12's second argument: the names (the host's texts) and the counts.
struct ProjectInfo {
    const char* name;  // with its path
    const char* shortName;  // file name without path and extension
    int32_t globalTerrain;
    int32_t buildingCount;
    int32_t terrainCount;
    int32_t guideCount;
    int32_t dimensionCount;
    int32_t labelingCount;
    int32_t cutCount;
    int32_t dwellingCount;
};

// A project file's previews (packed DIBs) and description, the host's
// until HostUtilityCallbacks slot 4 releases them.
struct ProjectPreviewRecord {
    const uint8_t* constructionPreview;
    uint32_t constructionSize;
    const uint8_t* designPreview;
    uint32_t designSize;
    const char* description;
};

// Slots 8 (read) and 7 (write), with the person and the defaults flag.
struct PersonRecord {
    const char* texts[9];  // Name, Title, Address1 to 3, Info1 to 3, Remark
};

// Slots 29 (read) and 30 (write), with the defaults flag.
struct IIBvSettingsRecord {
    float niveau1;
    float weight1;
    int32_t visible1;
    int32_t used1;
    float niveau2;
    float weight2;
    int32_t visible2;
    int32_t used2;
    float weightAbove;
    int32_t addWindows;
    float minWindowDepth;
    int32_t subSupports;
    float minSupportArea;
    int32_t subBays;
    float maxBayArea;
    int32_t staircases;  // DM_IIBV_Staircase_Treatment
    float maxStaircaseHeight;
    int32_t useCarcassMeasures;
};
static_assert(sizeof(IIBvSettingsRecord) == 72);

// Slots 25 (read) and 26 (write), with the day flag and the defaults flag.
struct BackgroundSettingsRecord {
    int32_t mode;  // DM_Domal_Background_Modi
    float color[3];
    float colorUp[3];
    float colorHorizonUp[3];
    float colorHorizonDown[3];
    float colorDown[3];
    float horizontalViewAngle;
    int32_t movePicture;
    float posOfHorizon;
    float wallpaperX;
    float wallpaperY;
    const char* backPictureFile;
    const char* foregroundPictureFile;
    int32_t useForegroundPicture;
    int32_t foregroundOrientationX;
    int32_t foregroundOrientationY;
    int32_t foregroundOffsetX;
    int32_t foregroundOffsetY;
    int32_t foregroundWidth;
    int32_t foregroundHeight;
};

} // namespace dmconn
