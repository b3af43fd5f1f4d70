#pragma once

#include "tile/CTileAttributes.h"

#include <QString>

#include <cstdint>
#include <memory>

class CAreaTile;

// Bits of a tile element's presence mask: which attributes have text. The
// catalogue compares only these.
namespace tilebits {
constexpr uint8_t kHasSupplyNumber = 0x01;
constexpr uint8_t kHasWidth = 0x02;
constexpr uint8_t kHasHeight = 0x04;
constexpr uint8_t kHasCornerCode = 0x08;
constexpr uint8_t kHasCornerXY = 0x10;
constexpr uint8_t kHasLeftReversal = 0x20;
constexpr uint8_t kHasRightReversal = 0x40;

// Bits the lookup leaves, the presence bits cleared, when it gives no tile.
constexpr uint8_t kShapeDiffers = 0x01;
constexpr uint8_t kSupplyNumberDiffers = 0x02;
constexpr uint8_t kNotInDatabase = 0x04;
constexpr uint8_t kDatabaseMissing = 0x08;
constexpr uint8_t kDatabaseError = 0x10;
constexpr uint8_t kDatabaseNotAdded = 0x20;
} // namespace tilebits

// What a `Tile` element of a project or pattern file says of its tile, as
// the catalogue lookup needs it.
struct ProjectTileQuery
{
    QString dbName;
    QString dbVersion;
    QString dbTextures;
    QString id;
    QString sn;
    float width = 0.0f;
    float height = 0.0f;
    uint8_t cornerCode = 0;
    int32_t cornerXY = 0;
    bool lRev = false;
    bool rRev = false;
    CTileAttributes attributes;
};

// Finds a file's tile in its tile database. The document answers it.
class IProjectTileLookup
{
public:
    virtual ~IProjectTileLookup() = default;
    // A new tile filled from its database (load-result byte 0), or null.
    // loadResult carries the presence bits in; the lookup clears it and, on
    // null, leaves only the reasons (tilebits::kShapeDiffers and on).
    virtual std::unique_ptr<CAreaTile> LoadProjectTile(const ProjectTileQuery& query, uint8_t& loadResult) = 0;
};
