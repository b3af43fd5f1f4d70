/*
 * Turns a pattern into an XML document and reads it back. Writing walks the areas once, hands each
 * area's tile to the tile list and stores the number it gets there. Reading works in stages:
 * header, tiles and areas are parsed and checked into local values, the new areas are built, and
 * only then is the pattern changed, so a refused file leaves it untouched. Element limits are put
 * on a document before it is loaded, and the tile count and surface rules are applied both to a
 * pattern in memory and to a file being read.
 */
#include "projectfile/PatternFileXml.h"

#include "projectfile/ProjectFileLimits.h"
#include "projectfile/ProjectXmlText.h"
#include "projectfile/TileXml.h"

#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"
#include "tilelist/CTileList.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

using platform::XmlElement;

namespace {

const QString kPattern = QStringLiteral("Pattern");
const QString kTileList = QStringLiteral("TileList");
const QString kAreaList = QStringLiteral("PatternAreaList");
const QString kArea = QStringLiteral("PatternArea");
const QString kPrimaryAreaId = QStringLiteral("primaryAreaId");
const QString kAreaId = QStringLiteral("patternAreaId");
const QString kTileListIndex = QStringLiteral("tileListIndex");
const QString kOriginX = QStringLiteral("originX");
const QString kOriginY = QStringLiteral("originY");

void SetPointAttributes(XmlElement& element, const char* x, const char* y, QPoint point)
{
    projectfile::SetIntAttribute(element, QLatin1String(x), point.x());
    projectfile::SetIntAttribute(element, QLatin1String(y), point.y());
}

// The value is widened to 64 bits first, because the absolute value of the smallest int32_t does
// not fit an int32_t. The limit itself is still accepted.
bool WithinLimit(int32_t value) { return std::abs(int64_t{value}) <= projectfile::kCoordinateLimit; }

// A point of the file; false when a coordinate lies beyond the limit.
bool ReadPoint(const XmlElement& element, const char* x, const char* y, QPoint& point)
{
    // The point is assigned before it is checked, so after a false result it holds the refused
    // coordinates and must not be used.
    point = QPoint(projectfile::IntAttribute(element, QLatin1String(x)),
                   projectfile::IntAttribute(element, QLatin1String(y)));
    return WithinLimit(point.x()) && WithinLimit(point.y());
}

// The root's values, taken into the pattern only when the whole file reads.
struct PatternHeader
{
    QPoint nextH;
    QPoint nextV;
    QPoint origin;
    int32_t gap = 0;
    bool originUpdated = false;
    QString name;
};

bool ReadHeader(const XmlElement& root, PatternHeader& header)
{
    header.gap = projectfile::IntAttribute(root, QStringLiteral("gap"));
    header.originUpdated = projectfile::FlagAttribute(root, QStringLiteral("originUpdated"));
    header.name = root.attribute(QStringLiteral("name"));
    // The checks stop at the first failure and leave the later points at their defaults, so the
    // header is usable only after true. A gap of 0 is accepted, a negative one refuses the file.
    return ReadPoint(root, "nextHX", "nextHY", header.nextH) && ReadPoint(root, "nextVX", "nextVY", header.nextV) &&
           ReadPoint(root, "originX", "originY", header.origin) && header.gap >= 0 && WithinLimit(header.gap);
}

// The tiles of `TileList` in document order; false when one is refused.
bool ReadTiles(const XmlElement& list, AreaTileRoles host, IProjectTileLookup& lookup, CTileList& tiles,
               std::vector<const CAreaTile*>& byPosition, bool& tilesMissing)
{
    for (XmlElement element = list.firstChild(QStringLiteral("Tile")); !element.isNull();
         element = element.nextSibling(QStringLiteral("Tile"))) {
        // A result that tests true is a refusal, and one refused tile ends the whole read.
        if (ReadTileXml(element, host, lookup, tiles, tilesMissing))
            return false;
    }
    // The pointers belong to the tile list, so byPosition is usable only while that list lives.
    // Entry 0 is the tile that `tileListIndex` 1 names.
    for (const CAreaTile* tile = tiles.Head(); tile; tile = tile->next)
        byPosition.push_back(tile);
    return true;
}

// One `PatternArea` as read: its tile in the file's list, its place and
// whether it is the primary one.
struct AreaEntry
{
    // Not owned: it points into the list that ReadTiles filled.
    const CAreaTile* tile;
    QPoint at;
    bool primary;
};

// Whether the list holds more elements of that name than a pattern may.
bool BeyondTileLimit(const XmlElement& list, const QString& name)
{
    // Counting stops at the first element past the limit, so a huge list is not walked to its end.
    // Exactly the limit passes.
    int32_t count = 0;
    for (XmlElement element = list.firstChild(name); !element.isNull(); element = element.nextSibling(name)) {
        if (++count > projectfile::kPatternTileLimit)
            return true;
    }
    return false;
}

} // namespace

platform::XmlDocument WritePatternFileXml(const CPattern& pattern, const QString& product,
                                          const TileDatabaseOf& databaseOf)
{
    platform::XmlDocument document = platform::XmlDocument::create(kPattern);
    XmlElement root = document.root();
    root.setAttribute(QStringLiteral("quarn"), product);
    projectfile::SetIntAttribute(root, QStringLiteral("gap"), pattern.gap);
    SetPointAttributes(root, "originX", "originY", pattern.origin);
    SetPointAttributes(root, "nextVX", "nextVY", pattern.nextV);
    SetPointAttributes(root, "nextHX", "nextHY", pattern.nextH);
    projectfile::SetIntAttribute(root, QStringLiteral("id"), pattern.id);
    root.setAttribute(QStringLiteral("name"), pattern.name);
    projectfile::SetIntAttribute(root, QStringLiteral("usage"), pattern.usage);
    projectfile::SetFlagAttribute(root, QStringLiteral("originUpdated"), pattern.originUpdated);

    TileListWriter tiles(root);
    XmlElement areaList = root.appendChild(kAreaList);
    const int32_t primary = pattern.areas.PrimaryIndex();
    // Without a primary area the attribute is left out rather than written as a negative number.
    if (primary >= 0)
        projectfile::SetIntAttribute(areaList, kPrimaryAreaId, primary);
    // Ids are the areas' positions from 0, the same numbering as the primary index, so the area
    // whose id equals `primaryAreaId` is the primary one when the file is read.
    int32_t position = 0;
    for (const auto& area : pattern.areas.Areas()) {
        XmlElement element = areaList.appendChild(kArea);
        projectfile::SetIntAttribute(element, kAreaId, position++);
        projectfile::SetIntAttribute(element, kTileListIndex, tiles.Append(area->Tile(), databaseOf));
        SetPointAttributes(element, "originX", "originY", area->position);
    }
    return document;
}

bool PatternFitsFile(const CPattern& pattern)
{
    if (pattern.areas.GetCount() > projectfile::kPatternTileLimit)
        return false;
    double surface = 0.0;
    // The product is formed in double, so large sides cannot overflow an integer, and fabs keeps a
    // negative side from lowering the sum. A tile counts once for each area that places it, as in
    // ReadPatternFileXml.
    for (const auto& area : pattern.areas.Areas())
        surface += std::fabs(double(area->Tile().width) * area->Tile().height);
    return surface <= projectfile::kPatternSurfaceLimit;
}

bool IsPatternFileOf(const QString& path, const QString& patternName)
{
    platform::XmlDocument document;
    document.setElementLimit(projectfile::kElementLimit);
    document.setReadOnly(true);
    if (!document.load(path))
        return false;
    const XmlElement root = document.root();
    // The root itself must be `Pattern`; one nested deeper, which ReadPatternFileXml would accept,
    // does not count here. The names are compared with case.
    return root.name() == kPattern && root.attribute(QStringLiteral("name")) == patternName;
}

bool LoadPatternFile(platform::XmlDocument& document, const QString& path)
{
    // The limits have to be set before load, since they act while the file is being parsed.
    // ReadPatternFileXml counts again because it takes any element, however its document was
    // loaded.
    document.setElementLimit(projectfile::kElementLimit);
    document.setElementCountLimit(QStringLiteral("Tile"), projectfile::kPatternTileLimit);
    document.setElementCountLimit(kArea, projectfile::kPatternTileLimit);
    document.setReadOnly(true);
    return document.load(path);
}

bool ReadPatternFileXml(const XmlElement& element, CPattern& pattern, IProjectTileLookup& lookup, bool& tilesMissing)
{
    const XmlElement root = element.name() == kPattern ? element : projectfile::FirstDescendant(element, kPattern);
    PatternHeader header;
    if (root.isNull() || !ReadHeader(root, header))
        return false;
    const XmlElement tileList = projectfile::FirstDescendant(root, kTileList);
    const XmlElement areaList = projectfile::FirstDescendant(root, kAreaList);
    // Both lists are counted before the first tile is built, so an oversized file costs no tile
    // work.
    if (tileList.isNull() || areaList.isNull() || BeyondTileLimit(tileList, QStringLiteral("Tile"))
        || BeyondTileLimit(areaList, kArea))
        return false;

    PatternRoles host = pattern.Host();
    CTileList tiles(host);
    std::vector<const CAreaTile*> byPosition;
    // Kept apart from the caller's flag, so that a file refused later does not set it.
    bool missing = false;
    if (!ReadTiles(tileList, host, lookup, tiles, byPosition, missing))
        return false;

    // The areas are checked before any tile is placed and pictured.
    const int32_t primaryAreaId = projectfile::IntAttribute(areaList, kPrimaryAreaId);
    // The entries point into the local tile list, which therefore has to outlive the loop that
    // builds the areas.
    std::vector<AreaEntry> entries;
    double surface = 0.0;
    for (XmlElement node = areaList.firstChild(kArea); !node.isNull(); node = node.nextSibling(kArea)) {
        const int32_t index = projectfile::IntAttribute(node, kTileListIndex);
        QPoint at;
        // With 3 tiles an index of 4 refuses the file, while 3 picks entry 2 of byPosition. The
        // point is checked before the skip below, so an area without a tile still refuses the file
        // when its origin lies beyond the limit.
        if (index > static_cast<int32_t>(byPosition.size()) || !ReadPoint(node, "originX", "originY", at))
            return false;
        if (index <= 0)
            continue;
        const CAreaTile& tile = *byPosition[static_cast<size_t>(index - 1)];
        // The sum runs over placed areas, not listed tiles: one 200 by 300 tile placed 10 times
        // adds 600000, and a listed tile that no area names adds nothing.
        surface += std::fabs(double(tile.width) * tile.height);
        if (surface > projectfile::kPatternSurfaceLimit)
            return false;
        entries.push_back({&tile, at, projectfile::IntAttribute(node, kAreaId) == primaryAreaId});
    }

    // A later area that names the primary id replaces an earlier one.
    int32_t primary = -1;
    std::vector<std::unique_ptr<CPatternArea>> areas;
    // A list tile is stretched and turned for its first area only; its later
    // areas copy that area's picture. Turning a large tile is costly, and a
    // pattern may place one tile many times.
    std::unordered_map<const CAreaTile*, const CAreaTile*> pictured;
    for (const AreaEntry& entry : entries) {
        auto area = std::make_unique<CPatternArea>(host);
        // For a new tile try_emplace adds a null entry and first is true; the entry is filled once
        // SetTile has made the area's tile. With three areas on one list tile, the first is set
        // from the list tile and the other two from the first area's tile. That pointer stays good
        // while the vector grows, because the areas are held by unique_ptr and do not move.
        const auto [known, first] = pictured.try_emplace(entry.tile, nullptr);
        area->SetTile(first ? *entry.tile : *known->second, header.gap);
        if (first)
            known->second = area->tile.get();
        KeepTrimFactor(*area->tile, *entry.tile);
        area->SetPosition(entry.at.x(), entry.at.y());
        // The index counts the areas already in the pattern and those built so far, not the file's
        // ids, since areas without a tile were skipped. With 2 areas present and 3 built, the
        // primary index is 5.
        if (entry.primary)
            primary = pattern.areas.GetCount() + static_cast<int32_t>(areas.size());
        areas.push_back(std::move(area));
    }

    // Nothing below returns false, so the pattern and the caller's flag change only from here on.
    // A flag already true from an earlier read stays true.
    tilesMissing = tilesMissing || missing;
    pattern.gap = header.gap;
    pattern.origin = header.origin;
    pattern.nextV = header.nextV;
    pattern.nextH = header.nextH;
    pattern.originUpdated = header.originUpdated;
    pattern.name = header.name;
    for (auto& area : areas)
        pattern.areas.Append(std::move(area));
    // The index was counted over the full list, so it is set after the areas are appended and
    // before RemoveOutsideAreas can shift positions. The offsets depend on the primary tile and on
    // which areas remain, so they follow the removal.
    pattern.areas.SetPrimaryIndex(primary);
    pattern.RemoveOutsideAreas();
    pattern.areas.UpdateOffsets();
    pattern.CountUsage();
    return true;
}
