#pragma once
// The records of the library's 2D graphic elements that cross to the host
// (the primitive descriptor, the undo descriptor) or live in its undo store
// (the undo snapshot); shared with the stand-in host. They keep the host's
// field order, addresses 8 bytes wide.
#include <cstdint>

namespace dmconn {

#pragma pack(push, 1)

// Handed to the host when an element is placed (HostPrimitiveCallbacks slot 0).
struct HostPrimitiveDescriptor {
    uint32_t reserved;
    uint32_t layer;  // DM_2D_Drawing layer
    int32_t story;  // -1: not in the plan, a tool's feedback element
    uint32_t index;  // the element index; the host hands it back through slot 2
    uint32_t undoFlags;  // the owner's 2D undo flags & 3; 0 without undo
    const char* kindName;  // the kind's name in the system code page; null with undoFlags 0
};

#pragma pack(pop)

// What every element is: geometry, colours, styles and its own buffers. The
// host keeps copies only as blocks it hands back: the fields keep their
// order, each at its natural alignment.
struct GraphicElementData {
    uint8_t font[60];  // LOGFONTA of labels, lfHeight in points
    float x1;  // left of a box
    float y1;  // top of a box (the box grows downwards)
    float x2;  // width of a box
    float y2;  // height of a box
    float borderWidth;  // mm on paper (> 0), pixels (< 0), 0 one pixel
    float angle;  // radians about the box centre
    uint32_t borderColor;  // COLORREF; a label's text colour
    uint32_t fillColor;
    uint32_t backColor;
    void* buffer;  // owned: text (kind 1), packed DIB (3), float pairs (4)
    uint32_t bufferSize;  // kind 3: BITMAPINFO bytes before the bits; kind 4: points
    float* customMarks;  // owned (x, y) pairs
    uint32_t customMarkCount;
    uint16_t kind;
    uint16_t flags;
    uint16_t marksMode;  // low byte the marks type, kMarksWithLines with lines
    int16_t borderStyle;
    int16_t backStyle;
    int16_t fillStyle;  // 30000: the host hatch of hatchHandle
    int16_t drawMode;  // raster operation, 13 copies
    int32_t userData;
    uint32_t hatchHandle;
};

// One snapshot of an element in the host's undo store.
struct UndoRecord2D {
    uint32_t index;
    uint32_t layer;
    GraphicElementData data;  // its marksMode holds the record's marks mode
    uint16_t zero;
    uint32_t generation;  // of the record snapshot: a reused record is not restored
};

#pragma pack(push, 1)

// An undo entry as the host keeps it (HostUndoCallbacks slots 1 and 3).
struct HostUndoDescriptor {
    const char* description;
    uint32_t dataSize;  // the size of the element data
    UndoRecord2D* record;
};

#pragma pack(pop)

// What the host calls with an undo entry: 0 exchanges the element with its
// snapshot (undo and redo alike), 3 frees the snapshot; 1 and 2 answer 1.
using UndoEntryFunction = int32_t (*)(int32_t entry);
struct Undo2DCallbackTable {
    UndoEntryFunction restore;
    UndoEntryFunction second;
    UndoEntryFunction third;
    UndoEntryFunction free;
};

// Element kinds.
enum ElementKind : uint16_t {
    kKindText = 1, kKindLine = 2, kKindImage = 3, kKindPolygon = 4, kKindRectangle = 5, kKindSquare = 6,
    kKindOval = 7, kKindCircle = 8, kKindRoundedRectangle = 9, kKindRoundedSquare = 10,
};

// Element flags.
enum ElementFlag : uint16_t {
    kFlagSelectable = 0x0001, kFlagSelected = 0x0002, kFlagVisible = 0x0004, kFlagAutoSize1 = 0x0008,
    kFlagAutoSize2 = 0x0010, kFlagAlignRight = 0x0020, kFlagAlignCentre = 0x0040, kFlagWordWrap = 0x0080,
    kFlagDeletable = 0x0100, kFlagSnapable = 0x0200, kFlagMoveable = 0x0400, kFlagOpen = 0x0800,
    kFlagUpdateHeld = 0x1000, kFlagDisabled = 0x2000,
};

// In marksMode: the marks are joined by lines.
constexpr uint16_t kMarksWithLines = 0x100;

// Record state bits.
enum ElementState : uint32_t {
    kStateInUse = 0x01, kStateKeepOnRelease = 0x02, kStateToolNotDrawn = 0x04, kStateFeedbackCopy = 0x08,
    kStateDragFeedback = 0x10, kStateDragStarted = 0x20, kStateDragMoving = 0x40, kStateDetached = 0x80,
};

constexpr int16_t kDrawModeCopy = 13;
constexpr int16_t kFillStyleHatch = 30000;
constexpr int32_t kNoElement = -1;

// The 2D undo flags of a connection that reach the host.
constexpr int32_t kUndoInsert = 1;
constexpr int32_t kUndoDelete = 2;

} // namespace dmconn
