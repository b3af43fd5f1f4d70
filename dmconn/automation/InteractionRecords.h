#pragma once
// The records of the host's interactive input, snapping, views and undo that
// the application object exchanges with the host, shared with domalsim.
// Records without pointers keep the host's bytes; the others keep the
// field order with the process's pointers.
#include <cstddef>
#include <cstdint>

namespace dmconn {

// HostInputCallbacks slots 5 to 7: a mouse position in screen pixels.
struct DragPoint {
    int32_t x;
    int32_t y;
};
static_assert(sizeof(DragPoint) == 8);

// HostInputCallbacks slot 8: an item of a catalogue database.
struct CatalogueItemReference {
    int32_t databaseId;
    int32_t itemId;
    int32_t itemType;  // DM_Domal_DB_Types
    int32_t zero;
};
static_assert(sizeof(CatalogueItemReference) == 16);

// HostModelCallbacks slot 80: the outline of a placing cursor.
struct CursorPolygon {
    int32_t penStyle;
    int32_t penColour;  // COLORREF
    int32_t pointCount;
    const float* points;  // x, y pairs
};

// HostInputCallbacks slot 10: what the user places and how.
struct PlacingRequest {
    int32_t flags;  // DM_Place_Cursor_Flags
    const char* description;
    int32_t cursor;  // the handle of HostModelCallbacks slot 80
    const float* snapPoints;  // x, y pairs; null without snap points
    int32_t zero;
};

// dqLinkFTWLMoved: a door, window or other element moving inside a wall.
#pragma pack(push, 1)
struct MovingElementRecord {
    float x;
    float y;
    float width;
    float height;
    float parapetHeight;
    int32_t wall;  // handles, 0 for none
    int32_t leftSegment;
    float leftDistance[2];
    int32_t rightSegment;
    float rightDistance[2];
    float referenceDistance;
    int32_t fits;
};
#pragma pack(pop)
static_assert(sizeof(MovingElementRecord) == 56 && offsetof(MovingElementRecord, rightSegment) == 36);

// HostSettingsCallbacks slots 8 and 9: snapping while constructing. Each
// switch is 1 or 0 as written, on when not 0 as read; the pixel range sits
// between the switches of bits 4096 and 8192.
struct ConstructionSnapRecord {
    int32_t doSnap;
    int32_t switches[13];  // bits 1 to 4096
    int32_t pixelRange;
    int32_t laterSwitches[3];  // bits 8192 to 32768
};
static_assert(sizeof(ConstructionSnapRecord) == 72 && offsetof(ConstructionSnapRecord, pixelRange) == 56);

// The same while furnishing.
struct DesignSnapRecord {
    int32_t doSnap;
    int32_t distance;
    float maxAutoRotationAngle;
    int32_t switches[9];  // bits 1 to 256
};
static_assert(sizeof(DesignSnapRecord) == 48);

// HostViewCallbacks slot 4: left, top, right, bottom in screen pixels.
struct ScreenRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
static_assert(sizeof(ScreenRect) == 16);

// HostViewingCallbacks slots 1, 2 and 5 (slot 5 without the description).
struct ViewpointGeometry {
    float vrp[3];
    float eye[3];
    float tanViewAngleHalf;
};
static_assert(sizeof(ViewpointGeometry) == 28);

struct ViewpointRecord {
    const char* description;
    ViewpointGeometry geometry;
};

} // namespace dmconn
