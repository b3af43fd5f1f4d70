/*
 * Carries tiles between memory and the `Tile` elements of a project file. In reading, an element
 * first becomes a catalogue query; the tile the lookup gives is used, or else one is built from
 * the element's own attributes, and either kind then takes its trimming factor and angle from the
 * file and passes one range check. The list readers share that path and stop at the first refusal.
 * In writing, the list writer adds one element per tile and returns its position from 1, the
 * numbering by which the position table finds tiles, so the order of elements carries meaning.
 */
#include "projectfile/TileXml.h"

#include "projectfile/IProjectTileLookup.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/ProjectXmlText.h"

#include "tile/CAreaTile.h"
#include "tilelist/CTileList.h"

#include "numbers/NumberText.h"

#include "TileFormLimits.h"

#include <cmath>

using platform::XmlElement;
using projectfile::FloatAttribute;

namespace {

// Only the price is written with two decimals (12.5 as 12.50); sizes, trimming factor and angle
// use FormatFixed's default.
constexpr int kPriceDecimals = 2;

// Set when the text is "1"; any other text clears it; no text leaves it.
void ReadReversal(const XmlElement& element, const QString& name, bool& flag)
{
    const QString text = element.attribute(name);
    if (!text.isEmpty())
        flag = text == QLatin1String("1");
}

// Reads the attributes that the catalogue compares, setting a presence bit
// for each that has text.
ProjectTileQuery ReadQuery(const XmlElement& element, uint8_t& presence)
{
    presence = 0;
    const auto present = [&](const char* name, uint8_t bit) {
        const QString text = element.attribute(QLatin1String(name));
        if (!text.isEmpty())
            presence |= bit;
        return text;
    };
    // A missing reversal and lRev="0" both read false in the query; only the presence bit tells
    // them apart.
    ProjectTileQuery query;
    // The cast keeps the low byte, so a cornerCode of 261 becomes 5.
    query.cornerCode = static_cast<uint8_t>(platform::LeadingInt(present("cornerCode", tilebits::kHasCornerCode)));
    query.cornerXY = platform::LeadingInt(present("cornerXY", tilebits::kHasCornerXY));
    query.width = static_cast<float>(platform::LeadingDouble(present("width", tilebits::kHasWidth)));
    query.height = static_cast<float>(platform::LeadingDouble(present("height", tilebits::kHasHeight)));
    query.lRev = present("lRev", tilebits::kHasLeftReversal) == QLatin1String("1");
    query.rRev = present("rRev", tilebits::kHasRightReversal) == QLatin1String("1");
    query.sn = present("sn", tilebits::kHasSupplyNumber);
    // From here on no presence bit is set: the mask covers just the attributes read through the
    // lambda.
    query.dbName = element.attribute(QStringLiteral("dbName"));
    query.dbVersion = element.attribute(QStringLiteral("dbVersion"));
    query.dbTextures = element.attribute(QStringLiteral("dbTextures"));
    query.id = element.attribute(QStringLiteral("id"));
    query.attributes.ReadXml(element);
    return query;
}

// Asks whether the value is inside the limit because a NaN fails every comparison: it then counts
// as beyond the limit. Turned round to value > limit, the test would let a NaN through.
bool WithinLimit(double value, double limit) { return std::fabs(value) <= limit; }

// Sizes and corner are tested first, so a tile with both a bad width and a bad angle is refused as
// OutOfRange.
LoadRefusal CheckRanges(const CAreaTile& tile)
{
    const double limit = projectfile::kCoordinateLimit;
    if (!WithinLimit(tile.width, limit) || !WithinLimit(tile.height, limit) || !WithinLimit(tile.cornerXY, limit))
        return {LoadRefusal::Reason::OutOfRange};
    // The negated comparison also refuses a trimming factor that is not a number. No lower bound
    // is needed, because ReadTile has already replaced 0 and negative factors by 1.0.
    if (!WithinLimit(tile.tileRotation, projectfile::kAngleLimit) ||
        !(tile.coefTrimm <= projectfile::kTrimFactorLimit))
        return {LoadRefusal::Reason::ImproperTile};
    return {};
}

} // namespace

bool WriteTileElement(XmlElement& element, const CAreaTile* tile, const TileDatabaseText* database)
{
    if (element.isNull() || !tile)
        return false;
    // A save only counted makes the element alone.
    if (!element.keepsValues())
        return true;
    // Gives the three database attributes empty texts when there is no database. The reference
    // below binds to it without a copy, so it has to live as long as db does.
    const TileDatabaseText none;
    const TileDatabaseText& db = database ? *database : none;
    projectfile::SetIntAttribute(element, QStringLiteral("id"), tile->catalogueId);
    element.setAttribute(QStringLiteral("sn"), tile->supplyNumber);
    element.setAttribute(QStringLiteral("dbName"), tile->databaseName);
    element.setAttribute(QStringLiteral("dbVersion"), db.version);
    element.setAttribute(QStringLiteral("dbTextures"), db.textures);
    element.setAttribute(QStringLiteral("dbLanguage"), db.language);
    element.setAttribute(QStringLiteral("name"), tile->title);
    element.setAttribute(QStringLiteral("brand"), tile->brand);
    element.setAttribute(QStringLiteral("brandFull"), tile->brandFull);
    element.setAttribute(QStringLiteral("family"), tile->family);
    element.setAttribute(QStringLiteral("serie"), tile->serie);
    element.setAttribute(QStringLiteral("coefTrimm"), platform::FormatFixed(tile->coefTrimm));
    element.setAttribute(QStringLiteral("width"), platform::FormatFixed(tile->width));
    element.setAttribute(QStringLiteral("height"), platform::FormatFixed(tile->height));
    element.setAttribute(QStringLiteral("price"), platform::FormatFixed(tile->price, kPriceDecimals));
    element.setAttribute(QStringLiteral("currency"), tile->currency);
    projectfile::SetIntAttribute(element, QStringLiteral("cornerCode"), tile->cornerCode);
    projectfile::SetIntAttribute(element, QStringLiteral("cornerXY"), tile->cornerXY);
    projectfile::SetFlagAttribute(element, QStringLiteral("lRev"), tile->lRev);
    projectfile::SetFlagAttribute(element, QStringLiteral("rRev"), tile->rRev);
    element.setAttribute(QStringLiteral("angle"), platform::FormatFixed(tile->tileRotation));
    return true;
}

// Searches at any depth, so a pattern's tiles are checked as well as those of `TileList`. Within a
// tile all attribute texts are checked before the sizes, and the first problem found ends the
// search.
QString UnopenableTileElement(const XmlElement& root)
{
    for (const XmlElement& element : root.descendants(QStringLiteral("Tile"))) {
        const QString tile = element.attribute(QStringLiteral("name"));
        for (const auto& [name, value] : element.attributes()) {
            // The result is an index: 0 is a hit on the first character, and only a negative value
            // means none.
            if (const qsizetype at = ForbiddenTextCharacter(value); at >= 0)
                return QStringLiteral("dlaždice „%1“: atribut %2 obsahuje znak %3, který soubor XML nemůže nést")
                    .arg(ShownText(tile), name, CharacterCode(value[at]));
        }
        for (const char* size : {"width", "height", "cornerXY"}) {
            // These three values and their limit match the first test in CheckRanges. Change the
            // two together, or a save could write a file that the open refuses.
            const double value = platform::LeadingDouble(element.attribute(QLatin1String(size)));
            if (!WithinLimit(value, projectfile::kCoordinateLimit))
                return QStringLiteral("dlaždice „%1“: %2 %3 mm je za hranicí ±%4 mm")
                    .arg(ShownText(tile), QLatin1String(size), element.attribute(QLatin1String(size)))
                    .arg(projectfile::kCoordinateLimit);
        }
    }
    return QString();
}

// Leaves the trimming factor and the angle alone: ReadTile sets them afterwards, for catalogue
// tiles and for these alike.
std::unique_ptr<CAreaTile> ReadTileElement(const XmlElement& element, uint8_t loadResult, AreaTileRoles host)
{
    auto tile = std::make_unique<CAreaTile>(host);
    tile->databaseName = element.attribute(QStringLiteral("dbName"));
    tile->loadResult = loadResult;
    tile->databaseNumber = -1;
    tile->catalogueId = projectfile::IntAttribute(element, QStringLiteral("id"));
    tile->supplyNumber = element.attribute(QStringLiteral("sn"));
    tile->cornerCode = static_cast<uint8_t>(projectfile::IntAttribute(element, QStringLiteral("cornerCode")));
    // A negative corner size is taken as 0.
    tile->cornerXY = std::max(0, projectfile::IntAttribute(element, QStringLiteral("cornerXY")));
    tile->width = FloatAttribute(element, QStringLiteral("width"));
    tile->height = FloatAttribute(element, QStringLiteral("height"));
    // Each side falls back on the other: 0 x 20 becomes 20 x 20, 30 x 0 becomes 30 x 30, and with
    // neither positive the tile is 100 x 100. The width goes first so that the height can rely on
    // it.
    if (tile->width <= 0.0f)
        tile->width = tile->height > 0.0f ? tile->height : 100.0f;
    if (tile->height <= 0.0f)
        tile->height = tile->width;
    ReadReversal(element, QStringLiteral("lRev"), tile->lRev);
    ReadReversal(element, QStringLiteral("rRev"), tile->rRev);
    tile->price = FloatAttribute(element, QStringLiteral("price"));
    tile->currency = element.attribute(QStringLiteral("currency"));
    tile->title = element.attribute(QStringLiteral("name"));
    tile->serie = element.attribute(QStringLiteral("serie"));
    tile->family = element.attribute(QStringLiteral("family"));
    tile->brand = element.attribute(QStringLiteral("brand"));
    tile->brandFull = element.attribute(QStringLiteral("brandFull"));
    // A size beyond the file's limits is refused by the caller before the
    // tile is used; the cast must not be undefined meanwhile.
    const auto whole = [](float size) {
        // 4.0e9 lies below 2^32 (4294967296), so whatever passes fits the target: 300.5 gives 300,
        // while 5.0e9, infinity or NaN gives 0. Negative sizes do not get here, as the fallbacks
        // above have replaced them.
        return std::isfinite(size) && size < 4.0e9f ? static_cast<uint32_t>(size) : 0u;
    };
    tile->pixelWidth = whole(tile->width);
    tile->pixelHeight = whole(tile->height);
    tile->square = tile->width == tile->height;
    // These calls take no arguments and can only work from the tile's own state, so keep them
    // after the size, corner and reversal assignments.
    tile->BuildOutline();
    tile->GetSymmetry();
    return tile;
}

namespace {

// One `Tile` element as ReadTileXml reads it; null, with the refusal, when
// the tile is beyond the limits.
std::unique_ptr<CAreaTile> ReadTile(const XmlElement& element, AreaTileRoles host, IProjectTileLookup& lookup,
                                    bool& tilesMissing, LoadRefusal& refusal)
{
    uint8_t loadResult = 0;
    // Has to run before the lookup, since it fills both the query and the presence bits.
    // loadResult goes to the lookup and, if no tile comes back, on to ReadTileElement.
    const ProjectTileQuery query = ReadQuery(element, loadResult);
    std::unique_ptr<CAreaTile> tile = lookup.LoadProjectTile(query, loadResult);
    if (!tile) {
        tile = ReadTileElement(element, loadResult, host);
        // Only ever set here, never cleared, so after a whole list it tells whether any tile was
        // missing. It stays set even if this tile is refused below.
        tilesMissing = true;
    }
    const QString trim = element.attribute(QStringLiteral("coefTrimm"));
    // The factor and the angle come from the file for a catalogue tile too, replacing what the
    // lookup gave it.
    tile->coefTrimm = trim.isEmpty() ? 1.0f : FloatAttribute(element, QStringLiteral("coefTrimm"));
    if (tile->coefTrimm <= 0.0f)
        tile->coefTrimm = 1.0f;
    tile->tileRotation = FloatAttribute(element, QStringLiteral("angle"));
    refusal = CheckRanges(*tile);
    // A refused tile is destroyed on return, so the caller gets either a tile or a refusal, never
    // both.
    return refusal ? nullptr : std::move(tile);
}

// Without a `TileList` this ends in a null element, and the loops that start from it make no
// round.
XmlElement FirstTileOfList(const XmlElement& parent)
{
    return projectfile::FirstDescendant(parent, QStringLiteral("TileList")).firstChild(QStringLiteral("Tile"));
}

} // namespace

LoadRefusal ReadTileXml(const XmlElement& element, AreaTileRoles host, IProjectTileLookup& lookup,
                        CTileList& tiles, bool& tilesMissing)
{
    LoadRefusal refusal;
    // release() gives up ownership, so nothing here deletes the tile once the list has it.
    if (std::unique_ptr<CAreaTile> tile = ReadTile(element, host, lookup, tilesMissing, refusal))
        tiles.Append(tile.release());
    return refusal;
}

LoadRefusal ReadTileListXml(const XmlElement& parent, AreaTileRoles host, IProjectTileLookup& lookup,
                            CTileList& tiles, bool& tilesMissing)
{
    for (XmlElement element = FirstTileOfList(parent); !element.isNull();
         element = element.nextSibling(QStringLiteral("Tile"))) {
        // Tiles read before the refused one are already in the list and stay there.
        if (LoadRefusal refusal = ReadTileXml(element, host, lookup, tiles, tilesMissing))
            return refusal;
    }
    return {};
}

LoadRefusal ReadUsedTilesXml(const XmlElement& parent, AreaTileRoles host, IProjectTileLookup& lookup,
                             const std::vector<bool>& inUse, FileTiles& tiles, bool& tilesMissing)
{
    for (XmlElement element = FirstTileOfList(parent); !element.isNull();
         element = element.nextSibling(QStringLiteral("Tile"))) {
        LoadRefusal refusal;
        std::unique_ptr<CAreaTile> tile = ReadTile(element, host, lookup, tilesMissing, refusal);
        if (refusal)
            return refusal;
        // The size of tiles is the index of the current element, so tiles must come in empty.
        // Elements past the end of inUse count as unused: with inUse {false, true} and three
        // elements the result is null, tile, null.
        const bool used = tiles.size() < inUse.size() && inUse[tiles.size()];
        // Its pictures built once here are shared by the copies its areas
        // lay, however many areas lay it.
        if (used)
            tile->PreparePictures();
        // An unused tile still takes its slot as a null; skipping it would shift every later
        // position.
        tiles.push_back(used ? std::move(tile) : nullptr);
    }
    return {};
}

TilePositions::TilePositions(const CTileList& tiles)
{
    for (const CAreaTile* tile = tiles.Head(); tile; tile = tile->next)
        m_tiles.push_back(tile);
}

TilePositions::TilePositions(const FileTiles& tiles)
{
    // Nulls are copied along with the tiles, so that positions stay those of the file.
    m_tiles.reserve(tiles.size());
    for (const std::unique_ptr<CAreaTile>& tile : tiles)
        m_tiles.push_back(tile.get());
}

const CAreaTile* TilePositions::At(int32_t position) const
{
    // Position 1 gives m_tiles[0]; 0, a negative number or one past the end gives null. So does a
    // position that ReadUsedTilesXml did not keep, so callers have to expect null.
    return position >= 1 && position <= static_cast<int32_t>(m_tiles.size()) ? m_tiles[position - 1] : nullptr;
}

void KeepTrimFactor(CAreaTile& copy, const CAreaTile& source)
{
    copy.coefTrimm = source.coefTrimm;
}

// The element is made at once, so a file without tiles still gets an empty `TileList`.
TileListWriter::TileListWriter(XmlElement& parent) : m_list(parent.appendChild(QStringLiteral("TileList"))) {}

int32_t TileListWriter::Append(const CAreaTile& tile, const TileDatabaseText* database)
{
    XmlElement element = m_list.appendChild(QStringLiteral("Tile"));
    WriteTileElement(element, &tile, database);
    // Counts the element even when it was left without attributes, so a counted save hands out the
    // same positions as a real one.
    return ++m_count;
}

int32_t TileListWriter::Append(const CAreaTile& tile, const TileDatabaseOf& databaseOf)
{
    // Held in a local because the pointer passed on has to stay valid until the other Append
    // returns.
    const std::optional<TileDatabaseText> database = databaseOf(tile);
    return Append(tile, database ? &*database : nullptr);
}
