#pragma once

#include "kernel/PartPointer.h"
#include "tile/CAreaTile.h"

#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class CDecorating;
class CPatternList;
class CTileArea;
class CTileAreaList;
struct CDecorPlacement;

// An object that an undo record changes while the object stays in its list
// (an area in the area list, a decor in its area, a placement in its decor),
// named by its key (ObjectKey), not by its address: the record finds it
// again when it is applied, and a record whose object has gone finds
// nothing. Empty names nothing.
template <typename Object> class NamedObject
{
public:
    NamedObject& operator=(const Object* object)
    {
        m_key = object ? object->key.Value() : 0;
        return *this;
    }
    NamedObject& operator=(std::nullptr_t)
    {
        m_key = 0;
        return *this;
    }

    bool operator==(const NamedObject&) const = default;
    // The object is the one named; false for no object.
    bool Names(const Object* object) const { return object && m_key != 0 && object->key.Value() == m_key; }
    explicit operator bool() const { return m_key != 0; }

private:
    uint64_t m_key = 0;
};

// One snapshot of the document's one-level undo buffer: the area an edit is
// about to change and the old values that its flags name. The engine fills
// the record and hands it to the document (IEditRecorder::AddUndoRecord),
// whose undo buffer applies it. Every field starts zero, null or empty.
//
// What stays in its list is named (area, decor, placement, replacingArea).
// What the edit took out of every list the record holds until it is
// applied: the area of UNDO_AREA_DELETED (deletedArea), the rectangle that a
// polygon replaced (savedArea), the decor of UNDO_DECOR_REMOVED and, under
// UNDO_DECOR_TAKEN, the placement or, when no placement is named, the decor
// (takenDecor, takenPlacement). The editing code must have taken each of
// them out of every list before it hands the record over. Applying gives
// them back to the lists; Release frees what is still held; a record
// destroyed without Release frees none of them. An area still linked into
// the area list is never freed here.
class CUndoRecord
{
public:
    CUndoRecord() = default;
    CUndoRecord(const CUndoRecord&) = delete;
    CUndoRecord& operator=(const CUndoRecord&) = delete;

    // Puts the old values back into the area, in the order of the flags'
    // dependencies (list position, laying kind and tiles, values, shape,
    // decors), then marks the record applied. A record with no category, or
    // one applied already, changes nothing.
    // The named area is found in the list or, while an unapplied record of
    // the same undo holds it out of the list, with that record.
    void Apply(CTileAreaList& areas, CPatternList& patterns,
               const std::list<std::shared_ptr<CUndoRecord>>& undo = {});
    // Frees the tile copies and what the record still owns; the pointers
    // become null. Records of tile areas renumber the list's levels, except
    // an unapplied deletion (its area is not in the list).
    void Release(CTileAreaList& areas);
    // The record holds every bit of the category (1, 2, 4 or 8) and every
    // bit of the flags in that category's flag word; false for any other
    // category value.
    bool Matches(uint32_t category, uint32_t flags) const;

    // The named area in the list, or null.
    CTileArea* NamedArea(CTileAreaList& areas) const;
    const CTileArea* NamedArea(const CTileAreaList& areas) const;
    // The named decor among the area's decors, or null.
    CDecorating* NamedDecor(CTileArea& area) const;
    const CDecorating* NamedDecor(const CTileArea& area) const;
    // The named placement among the placements of the area's decors, or null.
    CDecorPlacement* NamedPlacement(CTileArea& area) const;
    const CDecorPlacement* NamedPlacement(const CTileArea& area) const;

    // Categories: the only kind any edit records.
    static constexpr uint32_t UNDO_AREA = 0x1;

    // Change flags of UNDO_AREA.
    static constexpr uint32_t UNDO_SHAPE = 0x1;
    static constexpr uint32_t UNDO_GAP = 0x2;
    static constexpr uint32_t UNDO_GAP_COLOR = 0x4;
    static constexpr uint32_t UNDO_OFFSET_TYPE = 0x8;
    static constexpr uint32_t UNDO_DX = 0x10;
    static constexpr uint32_t UNDO_DY = 0x20;
    static constexpr uint32_t UNDO_PAVE_ANGLE = 0x40;
    static constexpr uint32_t UNDO_PAVE_REF = 0x80;
    static constexpr uint32_t UNDO_PAVE_TYPE = 0x100;
    static constexpr uint32_t UNDO_PRIMARY_TILE = 0x200;
    static constexpr uint32_t UNDO_SECONDARY_TILE = 0x400;
    static constexpr uint32_t UNDO_PATTERN_ID = 0x800;
    static constexpr uint32_t UNDO_TILE_TURN = 0x1000;
    static constexpr uint32_t UNDO_RND_ROT = 0x2000;
    static constexpr uint32_t UNDO_PRIM_RND_ROT = 0x4000;
    static constexpr uint32_t UNDO_SEC_RND_ROT = 0x8000;
    static constexpr uint32_t UNDO_PATTERN_RND_ROT = 0x10000;
    static constexpr uint32_t UNDO_LEVEL = 0x20000;
    static constexpr uint32_t UNDO_DECOR_ADDED = 0x40000;
    static constexpr uint32_t UNDO_DECOR_TAKEN = 0x80000;
    static constexpr uint32_t UNDO_DECOR_REMOVED = 0x100000;
    static constexpr uint32_t UNDO_DECOR_POSITION = 0x200000;
    static constexpr uint32_t UNDO_DECOR_ANGLE = 0x400000;
    static constexpr uint32_t UNDO_NO_WALL_CROP = 0x800000;
    static constexpr uint32_t UNDO_NO_HOLE_CROP = 0x1000000;
    static constexpr uint32_t UNDO_AREA_DELETED = 0x2000000;
    static constexpr uint32_t UNDO_AREA_INSERTED = 0x4000000;
    // A tile's trimming coefficient, set in the area dialog before its OK.
    static constexpr uint32_t UNDO_TILE_TRIM = 0x8000000;

    // The tile of UNDO_TILE_TRIM, which has no key of its own: named by
    // where it is held.
    enum class TrimmedTile : uint8_t {
        kPrimary,   // the area's primary tile
        kSecondary, // the area's secondary tile
        kDecor,     // the tile of the named decor of the area
        kPattern,   // the tile of pattern area trimmedPatternArea of pattern trimmedPatternID
    };

    // Shape kinds of UNDO_SHAPE.
    static constexpr int32_t kRectangleCorners = 0;
    static constexpr int32_t kPolygonVertices = 1;
    static constexpr int32_t kAreaReplaced = 2;

    uint32_t categories = 0;
    uint32_t areaFlags = 0;
    // Flag words of the categories 2, 4 and 8; no edit sets them.
    uint32_t flags2 = 0;
    uint32_t flags4 = 0;
    uint32_t flags8 = 0;
    // The area the record changes.
    NamedObject<CTileArea> area;
    // Held under UNDO_AREA_DELETED while the record is unapplied: the area
    // named, out of the list.
    PartPointer<CTileArea*> deletedArea;
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t offsetType = 0;
    int32_t gap = 0;
    uint32_t gapColor = 0; // 0x00BBGGRR
    int32_t paveType = 0;
    float paveAngle = 0.0f;
    int32_t paveRefX = 0;
    int32_t paveRefY = 0;
    PartPointer<std::unique_ptr<CAreaTile>> primaryTile;
    PartPointer<std::unique_ptr<CAreaTile>> secondaryTile;
    int32_t patternID = 0;
    int32_t decorX = 0;
    int32_t decorY = 0;
    float decorAngle = 0.0f;
    // The decor of the area, and a placement of the decor, that the record
    // changes (UNDO_DECOR_ADDED, UNDO_DECOR_POSITION, UNDO_DECOR_ANGLE) or
    // puts a placement back into (UNDO_DECOR_TAKEN).
    NamedObject<CDecorating> decor;
    NamedObject<CDecorPlacement> placement;
    // Held while unapplied: the decor of UNDO_DECOR_REMOVED, and of
    // UNDO_DECOR_TAKEN without a placement.
    PartPointer<CDecorating*> takenDecor;
    // Held under UNDO_DECOR_TAKEN while unapplied: the placement taken out
    // of the named decor.
    PartPointer<CDecorPlacement*> takenPlacement;
    uint8_t tileTurn = 0;
    uint8_t rndRot = 0;
    uint8_t primTileRndRot = 0;
    uint8_t secTileRndRot = 0;
    std::vector<uint8_t> patternRndRot;
    // Kind 0 the rectangle's two entered corners, (x1, y1) then (x2, y2);
    // kind 1 the polygon's vertices.
    std::vector<QPoint> vertices;
    bool applied = false;
    uint8_t noWallCrop = 0;
    uint8_t noHoleCrop = 0;
    int32_t level = 0;
    int32_t shapeKind = 0;
    // Kind 2: the area that stood in the list before the edit (held while
    // unapplied) and the listed area that took its place.
    PartPointer<CTileArea*> savedArea;
    NamedObject<CTileArea> replacingArea;
    // UNDO_TILE_TRIM: the tile and its old coefficient.
    TrimmedTile trimmedTile = TrimmedTile::kPrimary;
    int32_t trimmedPatternID = 0;
    int32_t trimmedPatternArea = 0;
    float trimCoefficient = 0.0f;
};
