/*
 * Writes the tile areas of a drawing as a `TileAreaList`, and reads them back or only checks them.
 * An area refers to its tiles by position: writing hands each tile to the tile list writer and
 * stores the number it returns, and reading looks that number up, so the positions must be ready
 * before the areas are read. Each area is read in a fixed order, outline and tiles first, then
 * laying, pattern flags and decors, as the last two depend on flags the laying sets. One set of
 * checked values runs through the whole list, and its first bad value refuses the file.
 */
#include "projectfile/TileAreaListXml.h"

#include "projectfile/ProjectFileLimits.h"
#include "projectfile/ProjectXmlText.h"

#include "numbers/NumberText.h"

#include "area/CDecorating.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "arealist/CTileAreaList.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/CPatternList.h"
#include "tile/CAreaTile.h"
#include "tilelist/CTileList.h"

#include "xml/XmlElement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

using platform::XmlElement;
using projectfile::FirstDescendant;
using projectfile::FlagAttribute;
using projectfile::FloatAttribute;
using projectfile::IntAttribute;
using projectfile::SetFlagAttribute;
using projectfile::SetFloatAttribute;
using projectfile::SetIntAttribute;
using Reason = LoadRefusal::Reason;

namespace {

// ---- Writing ----

// `<prefix>TileID`, `RndRot`, `Count`, `CountCut` and `CountK` of one of the
// area's own tiles; -1 and zeros without the tile.
void WriteOwnTile(XmlElement& element, const QString& prefix, const CTileArea& area, const CAreaTile* tile,
                  bool rndRot, int32_t count, int32_t countCut, TileListWriter& tiles, const TileDatabaseOf& databaseOf)
{
    // Appending comes before the test for a counting save, because the tile's element has to be
    // counted too. The -1 of a missing tile is below the first valid position, 1, so
    // TilePositionsInUse passes over it.
    const int32_t tileId = tile ? tiles.Append(*tile, databaseOf) : -1;
    // A save only counted makes the tile's element alone.
    if (!element.keepsValues())
        return;
    SetIntAttribute(element, prefix + QStringLiteral("TileID"), tileId);
    // Stored as on only while random rotation is on for the whole area as well; the tile's own
    // flag is not enough.
    SetFlagAttribute(element, prefix + QStringLiteral("TileRndRot"), tile && area.rndRot && rndRot);
    SetIntAttribute(element, prefix + QStringLiteral("TileCount"), tile ? count : 0);
    SetIntAttribute(element, prefix + QStringLiteral("TileCountCut"), tile ? countCut : 0);
    SetIntAttribute(element, prefix + QStringLiteral("TileCountK"),
                    tile ? TileCountK(count, area.coefWork, tile->coefTrimm) : 0);
}

void WriteLaying(XmlElement& element, const CTileArea& area)
{
    SetFloatAttribute(element, QStringLiteral("coefWork"), area.coefWork);
    SetIntAttribute(element, QStringLiteral("patternID"), area.patternID);
    SetIntAttribute(element, QStringLiteral("dx"), area.dx);
    SetIntAttribute(element, QStringLiteral("dy"), area.dy);
    SetIntAttribute(element, QStringLiteral("paveType"), area.paveType);
    SetIntAttribute(element, QStringLiteral("offsetType"), area.offsetType);
    SetIntAttribute(element, QStringLiteral("paveRefX"), area.paveRefX);
    SetIntAttribute(element, QStringLiteral("paveRefY"), area.paveRefY);
    SetFloatAttribute(element, QStringLiteral("paveAngle"), area.paveAngle);
    SetIntAttribute(element, QStringLiteral("gap"), area.gap);
    SetIntAttribute(element, QStringLiteral("gapColor"), static_cast<int32_t>(area.gapColor));
    SetFlagAttribute(element, QStringLiteral("picked"), area.picked);
    SetFlagAttribute(element, QStringLiteral("isTiled"), area.isTiled);
    SetIntAttribute(element, QStringLiteral("paveRefTileVertex"), area.paveRefTileVertex);
    SetIntAttribute(element, QStringLiteral("paveRefOffsetX"), area.paveRefOffsetX);
    SetIntAttribute(element, QStringLiteral("paveRefOffsetY"), area.paveRefOffsetY);
    // The decor list itself says whether there are decors: a flag that had
    // gone out of step with it must not lose them.
    SetFlagAttribute(element, QStringLiteral("bDecoratings"), !area.decors.empty());
    SetFlagAttribute(element, QStringLiteral("rndRot"), area.rndRot);
    SetFlagAttribute(element, QStringLiteral("noWallCrop"), area.noWallCrop);
    SetFlagAttribute(element, QStringLiteral("noHoleCrop"), area.noHoleCrop);
    SetFlagAttribute(element, QStringLiteral("autoCoefWork"), area.autoCoefWork);
    SetFlagAttribute(element, QStringLiteral("changeDMOrientation"), area.changeDMOrientation);
}

// The trimming factor of the pattern's i-th tile; 1.0 when the pattern or
// that tile is missing.
float PatternTileTrim(const CPattern* pattern, size_t index)
{
    // An area can hold more counts or flags than the pattern now has tiles, so the index is
    // checked against the pattern's own list.
    if (!pattern || index >= pattern->areas.Areas().size())
        return 1.0f;
    const CPatternArea& tile = *pattern->areas.Areas()[index];
    return tile.tile ? tile.tile->coefTrimm : 1.0f;
}

void WritePatternTiles(XmlElement& element, const CTileArea& area, const CPatternList& patterns)
{
    // The list element is appended for every kind of laying and stays empty unless the area is
    // laid in a pattern.
    XmlElement list = element.appendChild(QStringLiteral("PatternTilesCountList"));
    if (area.paveType != CTileArea::kPattern)
        return;
    const CPattern* pattern = patterns.FindById(area.patternID);
    // Read back before the next laying, an area has its flags but no counts yet.
    const size_t count = std::max(area.patternTileCounts.size(), area.patternTileRndRot.size());
    for (size_t i = 0; i < count; ++i) {
        // The two lists may differ in length, so each is checked by itself. With no counts and
        // four flags, four entries are written, each with zero counts.
        const auto [laid, cut] = i < area.patternTileCounts.size() ? area.patternTileCounts[i]
                                                                  : std::pair<int32_t, int32_t>(0, 0);
        XmlElement tileCount = list.appendChild(QStringLiteral("TileCount"));
        SetIntAttribute(tileCount, QStringLiteral("tileCountK"),
                        TileCountK(laid, area.coefWork, PatternTileTrim(pattern, i)));
        SetIntAttribute(tileCount, QStringLiteral("tileCount"), laid);
        SetIntAttribute(tileCount, QStringLiteral("tileCountCut"), cut);
        SetFlagAttribute(tileCount, QStringLiteral("tileRndRot"),
                         area.rndRot && i < area.patternTileRndRot.size() && area.patternTileRndRot[i]);
    }
}

void WriteDecors(XmlElement& element, const CTileArea& area, TileListWriter& tiles, const TileDatabaseOf& databaseOf)
{
    if (area.decors.empty())
        return;
    XmlElement list = element.appendChild(QStringLiteral("DecoratingList"));
    for (const CDecorating* decor : area.decors) {
        // Without a tile there is no position to store and no trimming factor for the count below.
        // ReadDecors would drop such an entry as well.
        if (!decor->tile)
            continue;
        XmlElement stored = list.appendChild(QStringLiteral("Decorating"));
        SetIntAttribute(stored, QStringLiteral("tileID"), tiles.Append(*decor->tile, databaseOf));
        SetIntAttribute(stored, QStringLiteral("tileCount"), decor->tileCount);
        SetIntAttribute(stored, QStringLiteral("tileCountCut"), decor->tileCountCut);
        SetIntAttribute(stored, QStringLiteral("tileCountK"),
                        TileCountK(decor->tileCount, area.coefWork, decor->tile->coefTrimm));
        for (const CDecorPlacement* placement : decor->placements) {
            XmlElement place = stored.appendChild(QStringLiteral("Placement"));
            SetIntAttribute(place, QStringLiteral("pX"), placement->pX);
            SetIntAttribute(place, QStringLiteral("pY"), placement->pY);
            SetFloatAttribute(place, QStringLiteral("angle"), placement->angle);
        }
    }
}

void WriteIdentity(XmlElement& element, const CTileArea& area, int32_t type)
{
    element.setAttribute(QStringLiteral("sID"), area.sID);
    SetIntAttribute(element, QStringLiteral("iID"), area.iID);
    SetIntAttribute(element, QStringLiteral("level"), area.level);
    // ReadOutline chooses the shape by this attribute: the text "1" means a polygon and any other
    // text a rectangle.
    SetIntAttribute(element, QStringLiteral("type"), type);
    SetFlagAttribute(element, QStringLiteral("isUserWallId"), area.isUserWallId);
    SetIntAttribute(element, QStringLiteral("userWallId"), area.userWallId);
    SetIntAttribute(element, QStringLiteral("userSideIndex"), area.userSideIndex);
    SetIntAttribute(element, QStringLiteral("userIcType"), area.userIcType);
    SetIntAttribute(element, QStringLiteral("wallId"), area.wallId);
    SetIntAttribute(element, QStringLiteral("construction"), area.construction);
}

// A rectangle keeps its two corners as entered, with `vertexCount` -1.
void WriteGeometry(XmlElement& element, const CTileArea& area)
{
    XmlElement geometry = element.appendChild(QStringLiteral("Geometry"));
    std::vector<QPoint> points;
    // The object's real class decides what is written, as it does for the type WriteArea passes
    // on, so the two always agree on a rectangle.
    if (const auto* rectangle = dynamic_cast<const CRectTileArea*>(&area)) {
        // ReadOutline does not read this number back; it goes by the area's type and the `Vertex`
        // elements present.
        SetIntAttribute(geometry, QStringLiteral("vertexCount"), -1);
        points = {QPoint(rectangle->x1, rectangle->y1), QPoint(rectangle->x2, rectangle->y2)};
    } else if (const auto* polygon = dynamic_cast<const CPolygonTileArea*>(&area)) {
        SetIntAttribute(geometry, QStringLiteral("vertexCount"), polygon->VertexCount());
        points = polygon->vertices;
    }
    for (const QPoint point : points) {
        XmlElement vertex = geometry.appendChild(QStringLiteral("Vertex"));
        SetIntAttribute(vertex, QStringLiteral("X"), point.x());
        SetIntAttribute(vertex, QStringLiteral("Y"), point.y());
    }
}

// Tiles are appended in the order primary, secondary, decors, area by area, so changing the order
// of these calls changes the order in which tiles reach the tile list.
void WriteArea(XmlElement& list, const CTileArea& area, const CPatternList& patterns, TileListWriter& tiles,
               const TileDatabaseOf& databaseOf)
{
    XmlElement element = list.appendChild(QStringLiteral("TileArea"));
    WriteOwnTile(element, QStringLiteral("prim"), area, area.primaryTile.get(), area.primTileRndRot,
                 area.primTileCount, area.primTileCountCut, tiles, databaseOf);
    WriteOwnTile(element, QStringLiteral("sec"), area, area.secondaryTile.get(), area.secTileRndRot,
                 area.secTileCount, area.secTileCountCut, tiles, databaseOf);
    WriteLaying(element, area);
    WritePatternTiles(element, area, patterns);
    WriteDecors(element, area, tiles, databaseOf);
    const bool rectangle = dynamic_cast<const CRectTileArea*>(&area) != nullptr;
    WriteIdentity(element, area, rectangle ? CTileArea::kRectangle : CTileArea::kPolygon);
    WriteGeometry(element, area);
}

// ---- Reading ----

// Values read from the file, remembering the first one out of its range.
class CheckedValues
{
public:
    // Returns the value even when it is out of range and only notes the refusal, so callers can
    // read a whole group and look at Refusal once afterwards. They must do so before the values
    // are put to use.
    int32_t Coordinate(const XmlElement& element, const QString& name)
    {
        const int32_t value = IntAttribute(element, name);
        // Widened first, because the absolute value of the smallest 32-bit integer does not fit
        // into 32 bits. Exactly 100,000 either way is accepted.
        if (std::abs(int64_t{value}) > projectfile::kCoordinateLimit)
            Refuse(Reason::OutOfRange);
        return value;
    }
    float Angle(const XmlElement& element, const QString& name)
    {
        const float value = FloatAttribute(element, name);
        // Written as a negated comparison so that NaN is refused too: every comparison with NaN is
        // false, and a plain "greater than" would let it through.
        if (!(std::fabs(value) <= projectfile::kAngleLimit))
            Refuse(Reason::ImproperTile);
        return value;
    }
    // Adds the closed outline's edges to the file's total.
    void AddOutline(const std::vector<QPoint>& points)
    {
        for (size_t i = 0; i < points.size(); ++i) {
            // The modulo joins the last point to the first, which closes the outline: three points
            // give three edges.
            const QPoint from = points[i], to = points[(i + 1) % points.size()];
            m_edgeLength += std::hypot(double(to.x()) - from.x(), double(to.y()) - from.y());
        }
        // The total runs on from area to area. A rectangle of 3,000 by 2,000 adds 10,000, so 2,000
        // of them reach the limit of 20,000,000 and still pass, and the next one refuses the file.
        if (m_edgeLength > double(projectfile::kEdgeLengthLimit))
            Refuse(Reason::EdgesTooLong);
    }
    const LoadRefusal& Refusal() const { return m_refusal; }

private:
    void Refuse(Reason reason)
    {
        // Keeps the first reason; later bad values do not replace it.
        if (!m_refusal)
            m_refusal = {reason};
    }

    LoadRefusal m_refusal;
    double m_edgeLength = 0.0;
};

// Gives the area a tile of its own, built for the area's host, so areas naming the same position
// do not share one object. No tile gives none.
std::unique_ptr<CAreaTile> CopyOf(const CAreaTile* tile, TileAreaRoles host)
{
    if (!tile)
        return nullptr;
    auto copy = std::make_unique<CAreaTile>(host);
    copy->CopyFrom(*tile);
    // The trimming factor is carried over as a separate step after the copy, as ReadDecors also
    // does after SetTile.
    KeepTrimFactor(*copy, *tile);
    return copy;
}

// An area's outline as the file gives it: a polygon's vertices, or a
// rectangle's two corners as entered.
struct StoredOutline
{
    std::vector<QPoint> points;
    bool polygon = false;
};

// The outline from `Geometry`, its values checked and its edges added to the
// file's total; none when there is too little of it or a value refuses the
// file.
std::optional<StoredOutline> ReadOutline(const XmlElement& element, CheckedValues& values)
{
    const XmlElement geometry = FirstDescendant(element, QStringLiteral("Geometry"));
    if (geometry.isNull())
        return std::nullopt;
    StoredOutline outline;
    for (const XmlElement& vertex : geometry.descendants(QStringLiteral("Vertex")))
        outline.points.emplace_back(values.Coordinate(vertex, QStringLiteral("X")),
                                    values.Coordinate(vertex, QStringLiteral("Y")));
    // The type stands on the area's element, not on `Geometry`.
    outline.polygon = FlagAttribute(element, QStringLiteral("type"));
    const std::vector<QPoint>& points = outline.points;
    // A polygon needs three points and a rectangle two; further points of a rectangle are ignored.
    // No outline can mean either too few points or a refusal, so the caller has to ask for the
    // refusal first.
    if (points.size() < (outline.polygon ? 3u : 2u) || values.Refusal())
        return std::nullopt;
    // A rectangle's other two corners are filled in so that its whole perimeter counts. Corners
    // (0,0) and (300,200) give four edges, 1,000 in all; the two points alone would count the
    // diagonal twice.
    if (outline.polygon)
        values.AddOutline(points);
    else
        values.AddOutline(
            {points[0], QPoint(points[0].x(), points[1].y()), points[1], QPoint(points[1].x(), points[0].y())});
    if (values.Refusal())
        return std::nullopt;
    return outline;
}

// Expects an outline that ReadOutline let through: the rectangle branch takes the first two points
// without checking that they exist.
std::unique_ptr<CTileArea> BuildArea(const StoredOutline& outline, TileAreaRoles host)
{
    if (outline.polygon) {
        auto area = std::make_unique<CPolygonTileArea>(host);
        for (const QPoint point : outline.points)
            area->AppendVertex(true, point.x(), point.y());
        // Called once, after the last vertex is in place, so the area sees the finished outline.
        area->OnShapeChanged();
        return area;
    }
    auto area = std::make_unique<CRectTileArea>(host);
    // The second corner completes the shape.
    area->SetCorner(true, outline.points[0].x(), outline.points[0].y());
    area->SetCorner(true, outline.points[1].x(), outline.points[1].y());
    return area;
}

// Has to run before ReadPatternTiles and ReadDecors, which look at the `paveType`, `rndRot` and
// `bDecoratings` set here. Coordinates and the angle go through the checked values; the caller
// looks at the refusal afterwards.
void ReadLaying(const XmlElement& element, CTileArea& area, CheckedValues& values)
{
    area.coefWork = FloatAttribute(element, QStringLiteral("coefWork"));
    // The negated test also catches NaN. A missing attribute reads as 0 and so becomes 1, which
    // leaves the piece counts unscaled.
    if (!(area.coefWork > 0.0f))
        area.coefWork = 1.0f;
    area.dx = values.Coordinate(element, QStringLiteral("dx"));
    area.dy = values.Coordinate(element, QStringLiteral("dy"));
    area.paveType = IntAttribute(element, QStringLiteral("paveType"));
    area.offsetType = IntAttribute(element, QStringLiteral("offsetType"));
    area.paveAngle = values.Angle(element, QStringLiteral("paveAngle"));
    area.paveRefX = values.Coordinate(element, QStringLiteral("paveRefX"));
    area.paveRefY = values.Coordinate(element, QStringLiteral("paveRefY"));
    area.gap = values.Coordinate(element, QStringLiteral("gap"));
    // Undoes the cast made on writing, so a colour stored as a negative number gets its bits back.
    area.gapColor = static_cast<uint32_t>(IntAttribute(element, QStringLiteral("gapColor")));
    area.sID = element.attribute(QStringLiteral("sID"));
    area.patternID = IntAttribute(element, QStringLiteral("patternID"));
    area.isTiled = FlagAttribute(element, QStringLiteral("isTiled"));
    area.isUserWallId = FlagAttribute(element, QStringLiteral("isUserWallId"));
    // Without the flag the three values are not read, and the area keeps those it was built with.
    if (area.isUserWallId) {
        area.userWallId = IntAttribute(element, QStringLiteral("userWallId"));
        area.userSideIndex = IntAttribute(element, QStringLiteral("userSideIndex"));
        area.userIcType = IntAttribute(element, QStringLiteral("userIcType"));
    }
    area.construction = IntAttribute(element, QStringLiteral("construction"));
    area.wallId = IntAttribute(element, QStringLiteral("wallId"));
    area.rndRot = FlagAttribute(element, QStringLiteral("rndRot"));
    area.primTileRndRot = FlagAttribute(element, QStringLiteral("primTileRndRot"));
    area.secTileRndRot = FlagAttribute(element, QStringLiteral("secTileRndRot"));
    area.bDecoratings = FlagAttribute(element, QStringLiteral("bDecoratings"));
    area.noWallCrop = FlagAttribute(element, QStringLiteral("noWallCrop"));
    area.noHoleCrop = FlagAttribute(element, QStringLiteral("noHoleCrop"));
    area.autoCoefWork = FlagAttribute(element, QStringLiteral("autoCoefWork"));
    area.changeDMOrientation = FlagAttribute(element, QStringLiteral("changeDMOrientation"));
    QByteArray storage;
    const QByteArrayView vertex = element.attributeUtf8(QStringLiteral("paveRefTileVertex"), storage);
    // Only a missing or empty attribute gives 1, which is why the text is looked at before it is
    // parsed; IntAttribute would give 0 for both. A stored "0" stays 0.
    area.paveRefTileVertex = vertex.isEmpty() ? 1 : platform::LeadingInt(vertex);
    area.paveRefOffsetX = values.Coordinate(element, QStringLiteral("paveRefOffsetX"));
    area.paveRefOffsetY = values.Coordinate(element, QStringLiteral("paveRefOffsetY"));
}

// The random-rotation flags of a pattern laying's tiles; without a
// `TileCount` random rotation goes off. The counts wait for the next laying.
void ReadPatternTiles(const XmlElement& element, CTileArea& area)
{
    if (area.paveType != CTileArea::kPattern || !area.rndRot)
        return;
    const XmlElement list = FirstDescendant(element, QStringLiteral("PatternTilesCountList"));
    if (list.isNull())
        return;
    const QList<XmlElement> counts = list.descendants(QStringLiteral("TileCount"));
    if (counts.isEmpty()) {
        area.rndRot = false;
        return;
    }
    // One flag for each element in file order, so that index i means the same tile of the pattern
    // here as in WritePatternTiles.
    area.patternTileRndRot.clear();
    for (const XmlElement& count : counts)
        area.patternTileRndRot.push_back(FlagAttribute(count, QStringLiteral("tileRndRot")) ? 1 : 0);
}

// Decors in file order; one that names no tile or has no place is dropped,
// since the laying cannot place a decor without its tile.
void ReadDecors(const XmlElement& element, CTileArea& area, const TilePositions& tiles, CheckedValues& values)
{
    if (!area.bDecoratings)
        return;
    const XmlElement list = FirstDescendant(element, QStringLiteral("DecoratingList"));
    if (list.isNull())
        return;
    for (const XmlElement& stored : list.descendants(QStringLiteral("Decorating"))) {
        const CAreaTile* tile = tiles.At(IntAttribute(stored, QStringLiteral("tileID")));
        const QList<XmlElement> places = stored.descendants(QStringLiteral("Placement"));
        // Tested before any place is read, so a bad coordinate in a decor that is dropped anyway
        // does not refuse the file.
        if (!tile || places.isEmpty())
            continue;
        auto decor = std::make_unique<CDecorating>();
        bool first = true;
        for (const XmlElement& place : places) {
            const int32_t x = values.Coordinate(place, QStringLiteral("pX"));
            const int32_t y = values.Coordinate(place, QStringLiteral("pY"));
            const float angle = values.Angle(place, QStringLiteral("angle"));
            // The first place is handed over together with the tile, the others are added to it:
            // three `Placement` elements make one SetTile and two AddPlacement calls. Note that
            // SetTile takes the angle before the coordinates and AddPlacement after them.
            if (first) {
                decor->SetTile(*tile, angle, x, y);
                KeepTrimFactor(*decor->tile, *tile);
            } else
                decor->AddPlacement(x, y, angle);
            first = false;
        }
        // From here on the decor belongs to the area.
        area.AddDecor(decor.release());
    }
}

// Reads every area of the first `TileAreaList` below the root into `areas`;
// without them only the values that can refuse the file are read: one
// scratch area takes each element's laying and decors in turn, and neither
// an area's shape nor its tile copies are built.
LoadRefusal ReadAreas(const XmlElement& root, TileAreaRoles host, const TilePositions& positions,
                      std::vector<LoadedTileArea>* areas)
{
    // A file without the list is valid and simply has no areas.
    const XmlElement list = FirstDescendant(root, QStringLiteral("TileAreaList"));
    if (list.isNull())
        return {};
    // Shared by all areas of the list, since the limit on edge length applies to their sum.
    CheckedValues values;
    CRectTileArea scratch(host);
    for (const XmlElement& element : list.descendants(QStringLiteral("TileArea"))) {
        const std::optional<StoredOutline> outline = ReadOutline(element, values);
        // Has to come before the test for a missing outline. Otherwise an area with a bad
        // coordinate would be skipped like one with too few points, instead of refusing the file.
        if (values.Refusal())
            return values.Refusal();
        if (!outline)
            continue;
        if (!areas) {
            // Pattern flags are left out here because reading them cannot refuse a file.
            ReadLaying(element, scratch, values);
            ReadDecors(element, scratch, positions, values);
            // Emptied after each element, so that the scratch area does not gather the decors of
            // the whole file.
            scratch.RemoveAllDecors();
            if (values.Refusal())
                return values.Refusal();
            continue;
        }
        std::unique_ptr<CTileArea> area = BuildArea(*outline, host);
        // The area gets copies, so it does not depend on the looked-up tiles afterwards.
        area->primaryTile = CopyOf(positions.At(IntAttribute(element, QStringLiteral("primTileID"))), host);
        area->secondaryTile = CopyOf(positions.At(IntAttribute(element, QStringLiteral("secTileID"))), host);
        ReadLaying(element, *area, values);
        ReadPatternTiles(element, *area);
        ReadDecors(element, *area, positions, values);
        // Checked before the area joins the result, so the refused one is never added. Those read
        // before it stay in the vector, so the caller must look at the returned refusal before
        // using them.
        if (values.Refusal())
            return values.Refusal();
        LoadedTileArea& loaded = areas->emplace_back();
        // The number and the picked state are returned beside the area and not set on it, which
        // leaves their use to the caller.
        loaded.id = IntAttribute(element, QStringLiteral("iID"));
        loaded.picked = FlagAttribute(element, QStringLiteral("picked"));
        loaded.area = std::move(area);
    }
    return {};
}

} // namespace

int32_t TileCountK(int32_t count, float coefWork, float coefTrimm)
{
    // The product is narrowed to float before rounding up, and this affects the result. Ten pieces
    // at a factor of 1.1 make 11.0000002 in double, as a float 1.1 is slightly too large; rounding
    // that up would give 12, while the narrowed product is exactly 11.
    const auto product = static_cast<float>(double(count) * double(coefWork) * double(coefTrimm));
    const double rounded = std::ceil(double(product));
    // Clamping does not remove a NaN, and converting one to an integer is undefined, so it is
    // handled first.
    if (std::isnan(rounded))
        return 0;
    // Clamped while still a double, because converting a value beyond the 32-bit range is
    // undefined. An infinite product ends at the largest integer.
    return static_cast<int32_t>(std::clamp(rounded, double(std::numeric_limits<int32_t>::min()),
                                           double(std::numeric_limits<int32_t>::max())));
}

void WriteTileAreaListXml(XmlElement& root, const CTileAreaList& areas, const CPatternList& patterns,
                          TileListWriter& tiles, const TileDatabaseOf& databaseOf, const AreaWritten& areaWritten)
{
    XmlElement list = root.appendChild(QStringLiteral("TileAreaList"));
    SetIntAttribute(list, QStringLiteral("level"), areas.nextLevel);
    for (const CTileArea* area = areas.firstArea; area; area = area->nextArea) {
        // An area still being drawn, or whose shape was cleared, is not stored.
        if (!area->shapeDefined || !area->shapeChanged)
            continue;
        WriteArea(list, *area, patterns, tiles, databaseOf);
        // The callback is optional and is asked after each stored area. When it returns false,
        // writing stops and the list keeps only the areas written so far.
        if (areaWritten && !areaWritten(list))
            return;
    }
}

// Positions count from 1 and entries from 0, and the result is as long as the highest position in
// use. Positions 2 and 5 give five entries, with those at index 1 and 4 true.
std::vector<bool> TilePositionsInUse(const XmlElement& root)
{
    std::vector<bool> inUse;
    const auto use = [&inUse](const XmlElement& element, const QString& name) {
        const int32_t position = IntAttribute(element, name);
        // No tile list holds more tiles than a file has elements.
        if (position < 1 || position > projectfile::kElementLimit)
            return;
        // Grows only when a higher position turns up; the entries added in between start as false.
        if (inUse.size() < size_t(position))
            inUse.resize(size_t(position));
        inUse[size_t(position) - 1] = true;
    };
    const XmlElement list = FirstDescendant(root, QStringLiteral("TileAreaList"));
    for (const XmlElement& area : list.descendants(QStringLiteral("TileArea"))) {
        use(area, QStringLiteral("primTileID"));
        use(area, QStringLiteral("secTileID"));
    }
    // Decors are searched through the whole list at once, whatever the `bDecoratings` flag of
    // their area says, so a tile may be marked that ReadDecors then does not ask for.
    for (const XmlElement& decor : list.descendants(QStringLiteral("Decorating")))
        use(decor, QStringLiteral("tileID"));
    return inUse;
}

LoadRefusal ReadTileAreaListXml(const XmlElement& root, TileAreaRoles host, const TilePositions& positions,
                                std::vector<LoadedTileArea>& areas)
{
    return ReadAreas(root, host, positions, &areas);
}

// Takes the same path as a real read, with the values checked in the same order, so for the same
// input both refuse with the same reason.
LoadRefusal CheckTileAreaListXml(const XmlElement& root, TileAreaRoles host, const TilePositions& positions)
{
    return ReadAreas(root, host, positions, nullptr);
}
