/*
 * Builds one side per wall segment and, on request, the full record of a side from fresh host
 * reads. Read makes the wall and lets ReadSides number the sides from 1 in the order of the walk.
 * CreateSideRecord passes the same number to the host as the segment's index, so walk order and
 * numbering must stay in step. It fills in the outline first, then has ReadOpenings add the
 * openings with the offset from FloorOffset. In these readers one failed host read drops the whole
 * result, so no half-filled wall or record is handed out.
 */
#include "CDomalWall.h"

#include "HostCollections.h"
#include "HostGeometry.h"
#include "HostReads.h"
#include "HostRooms.h"
#include "WallSideOutline.h"

#include "DomalDispids.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dispid = dmconn::dispid;

namespace {

constexpr CollectionMembers kSegments{dispid::IWallSegmentCollection::Count, dispid::IWallSegmentCollection::Item};
constexpr float kLowestStoreyFloor = 0.1f;

// Doors, windows and holes: the members of the same names on each interface.
struct OpeningMembers
{
    platform::DISPID collection;
    CollectionMembers items;
    platform::DISPID getPolygons;
    platform::DISPID getPos;
    platform::DISPID leftSegment;
    platform::DISPID rightSegment;
    uint16_t segmentFlags; // a hole's segments are methods
};

// ReadOpenings handles all three kinds with the same code and takes the rows in this order, so a
// record receives doors, then windows, then holes.
const OpeningMembers kOpenings[] = {
    {dispid::IWallSegment::Doors, {dispid::IDoorCollection::Count, dispid::IDoorCollection::Item},
     dispid::IDoor::GetPolygons, dispid::IDoor::GetPos, dispid::IDoor::LeftSegment, dispid::IDoor::RightSegment,
     platform::DISPATCH_PROPERTYGET},
    {dispid::IWallSegment::Windows, {dispid::IWindowCollection::Count, dispid::IWindowCollection::Item},
     dispid::IWindow::GetPolygons, dispid::IWindow::GetPos, dispid::IWindow::LeftSegment,
     dispid::IWindow::RightSegment, platform::DISPATCH_PROPERTYGET},
    {dispid::IWallSegment::Holes, {dispid::IHoleCollection::Count, dispid::IHoleCollection::Item},
     dispid::IHole::GetPolygons, dispid::IHole::GetPos, dispid::IHole::LeftSegment, dispid::IHole::RightSegment,
     platform::DISPATCH_METHOD},
};

// Keeps two kinds of nothing apart: nullopt is a failed read and makes ReadOpenings give up, while
// a null segment gives the smallest int32_t as a mark for no neighbour, so an opening with a
// segment on one side only can still be read.
std::optional<int32_t> SegmentIdOf(const HostObject& opening, platform::DISPID member, uint16_t flags)
{
    const std::optional<HostObject> segment = opening.ObjectOf(member, flags, {});
    if (!segment)
        return std::nullopt;
    return segment->IsNull() ? std::optional<int32_t>(std::numeric_limits<int32_t>::min())
                             : segment->Long(dispid::IWallSegment::id);
}

} // namespace

std::unique_ptr<CDomalWall> CDomalWall::Read(const HostObject& wall)
{
    const std::optional<int32_t> id = wall.Long(dispid::IWall::id);
    if (!id)
        return nullptr;
    // The constructor is private, which std::make_unique cannot reach, hence the plain new. When
    // ReadSides fails, the pointer destroys the wall together with the sides read so far.
    std::unique_ptr<CDomalWall> element(new CDomalWall(*id, wall));
    return element->ReadSides() ? std::move(element) : nullptr;
}

bool CDomalWall::ReadSides()
{
    return ForEachItemOf(hostObject, dispid::IWall::WallSegments, kSegments, [&](const HostObject& segment) {
        const std::optional<std::vector<float>> pos = segment.OutFloats(dispid::IWallSegment::GetPos, 4);
        const std::optional<float> zBottom = segment.Float(dispid::IWallSegment::zBottom);
        const std::optional<float> zTop = segment.Float(dispid::IWallSegment::zTop);
        const std::optional<HostObject> shape = segment.Object(dispid::IWallSegment::shape);
        if (!pos || !zBottom || !zTop || !shape)
            return false;
        float bottom = *zBottom, top = *zTop;
        // A shape overrides zTop: its y values count from zBottom, and the lowest and highest of
        // them become the side's limits. With zBottom 3.0 and y from -0.2 to 2.5, bottom is 2.8
        // and top 5.5. Without a shape both limits are the host's own values.
        if (!shape->IsNull()) {
            std::vector<HostPoint> points;
            if (!ReadPoint2DCollection(*shape, points))
                return false;
            float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
            for (const HostPoint& p : points) {
                low = std::min(low, p.y);
                high = std::max(high, p.y);
            }
            bottom = *zBottom + low;
            top = *zBottom + high;
        }
        const auto& v = *pos;
        // The index is taken before the side is added, so the first segment gets 1. The side's
        // base stays at zBottom even where a shape moved its bottom.
        sides.push_back(std::make_unique<CDomalWallSide>(HostPoint{v[0], v[1]}, HostPoint{v[2], v[3]}, bottom, top,
                                                         *zBottom, int32_t(sides.size() + 1), this));
        return true;
    });
}

// Tries the cases in order: an inner contour gives 0, a storey below gives that storey's own
// value, and only without one are the building's storeys compared. Nullopt means a failed read,
// never an offset of 0.
std::optional<float> CDomalWall::FloorOffset(const HostObject& segment) const
{
    const std::optional<HostObject> contour = segment.Object(dispid::IWallSegment::Contur);
    if (!contour)
        return std::nullopt;
    // A segment without a contour goes on like one whose contour is not inner.
    if (!contour->IsNull()) {
        const std::optional<bool> inner = contour->Bool(dispid::IContur::Inner);
        if (!inner)
            return std::nullopt;
        if (*inner)
            return 0.0f;
    }
    const std::optional<HostObject> story = hostObject.Object(dispid::IWall::Story);
    if (!story)
        return std::nullopt;
    const std::optional<HostObject> below = GetStoryBelow(*story);
    if (!below)
        return std::nullopt;
    if (!below->IsNull())
        return below->Float(dispid::IStory::Fussboden);
    // No storey below: the lowest storey of the building stands on a slab.
    const std::optional<int32_t> storyId = story->Long(dispid::IStory::id);
    const std::optional<HostObject> building = story->Object(dispid::IStory::Building);
    if (!storyId || !building || building->IsNull())
        return std::nullopt;
    // Finding no storey below does not settle that this one is the lowest, so the ids decide. With
    // ids 3, 5 and 7, storey 3 gets 0.1, while storey 5 gets 0 because 3 is smaller.
    bool lowerExists = false;
    const bool walked = ForEachItemOf(*building, dispid::IBuilding::Stories,
                                      {dispid::IStoryCollection::Count, dispid::IStoryCollection::Item},
                                      [&](const HostObject& item) {
                                          const std::optional<int32_t> id = item.Long(dispid::IStory::id);
                                          lowerExists = lowerExists || (id && *id < *storyId);
                                          return id.has_value();
                                      });
    if (!walked)
        return std::nullopt;
    return lowerExists ? 0.0f : kLowestStoreyFloor;
}

bool CDomalWall::ReadOpenings(const HostObject& segment, int32_t segmentId, const CDomalWallSide& side,
                              float floorOffset, CDomalSideRecord& record) const
{
    // Openings already appended stay in the record when a later one fails, so the caller has to
    // discard the record on false.
    for (const OpeningMembers& members : kOpenings) {
        const bool read = ForEachItemOf(segment, members.collection, members.items, [&](const HostObject& opening) {
            const platform::Ref<platform::DispatchObject> none;
            // The four values only give the call its argument types: two objects and two floats.
            // Of the results, the first two are used, the left polygon at 0 and the right one at
            // 1.
            const std::optional<std::vector<platform::Variant>> polygons = opening.Outs(
                members.getPolygons,
                {platform::Variant(none), platform::Variant(none), platform::Variant(0.0f), platform::Variant(0.0f)});
            const std::optional<HostPoint> position = PositionOf(opening, members.getPos);
            const std::optional<int32_t> leftId = SegmentIdOf(opening, members.leftSegment, members.segmentFlags);
            const std::optional<int32_t> rightId = SegmentIdOf(opening, members.rightSegment, members.segmentFlags);
            if (!polygons || !position || !leftId || !rightId)
                return false;
            // The host's position need not lie on the side's line, so it is projected first. On a
            // side from (0, 0) to (4, 0), position (1.5, 0.2) has its foot at (1.5, 0) and along
            // becomes 1.5.
            const HostPoint foot = FootOfPerpendicular(*position, side.start, side.end);
            const float along = std::hypot(foot.x - side.start.x, foot.y - side.start.y);
            // Left wins unless only the right id matches. For segment 7, ids 7 and 9 give left, 9
            // and 7 give right, and 3 and 9, where neither matches, give left again.
            const bool left = *leftId == segmentId || *rightId != segmentId;
            std::vector<HostPoint> points;
            const HostObject polygon((*polygons)[left ? 0 : 1].AsObject());
            if (!ReadPoint2DCollection(polygon, points))
                return false;
            AppendOpeningOutline(record, along, points, left, floorOffset);
            return true;
        });
        if (!read)
            return false;
    }
    return true;
}

std::unique_ptr<CDomalSideRecord> CDomalWall::CreateSideRecord(int32_t sideIndex) const
{
    // An index without a wall side ends in a null pointer here, and the cast accepts a null from
    // GetSide as well.
    const auto* side = dynamic_cast<const CDomalWallSide*>(GetSide(sideIndex));
    const std::optional<HostObject> segments = hostObject.Object(dispid::IWall::WallSegments);
    if (!side || !segments || segments->IsNull())
        return nullptr;
    const std::optional<HostObject> segment = segments->Item(dispid::IWallSegmentCollection::Item, sideIndex);
    if (!segment || segment->IsNull())
        return nullptr;
    const std::optional<int32_t> segmentId = segment->Long(dispid::IWallSegment::id);
    const std::optional<float> floorOffset = FloorOffset(*segment);
    const std::optional<uint32_t> color = TextureColorOf(*segment, dispid::IWallSegment::Texture);
    const std::optional<HostObject> shape = segment->Object(dispid::IWallSegment::shape);
    const std::optional<HostObject> heights = segment->Object(dispid::IWallSegment::LambdaHs);
    // Only failed reads stop here. A shape or heights object that is null was read correctly and
    // merely sends the outline on to the next source below.
    if (!segmentId || !floorOffset || !color || !shape || !heights)
        return nullptr;

    auto record = std::make_unique<CDomalSideRecord>(actWall, elementId, sideIndex);
    record->textureColor = *color;
    // The first source present wins: shape, then height points, then the plain box.
    if (!shape->IsNull()) {
        std::vector<HostPoint> points;
        if (!ReadPoint2DCollection(*shape, points))
            return nullptr;
        for (const HostPoint& p : points)
            record->AddPoint(p.x, p.y);
    } else if (!heights->IsNull()) {
        std::vector<HeightPoint> points;
        const bool read = ForEachItem(*heights, {dispid::ILambdaHCollection::Count, dispid::ILambdaHCollection::Item},
                                      [&](const HostObject& item) {
                                          const std::optional<float> lambda = item.Float(dispid::ILambdaH::Lambda);
                                          const std::optional<float> height = item.Float(dispid::ILambdaH::height);
                                          // A point is kept only when both of its values were
                                          // read; otherwise the callback returns false and no
                                          // outline is made from the rest.
                                          if (lambda && height)
                                              points.push_back(HeightPoint{*lambda, *height});
                                          return lambda && height;
                                      });
        if (!read)
            return nullptr;
        AddWallSideOutline(*record, side->GetLength(), 0.0f, &points);
    } else {
        const std::optional<float> zBottom = segment->Float(dispid::IWallSegment::zBottom);
        const std::optional<float> zTop = segment->Float(dispid::IWallSegment::zTop);
        if (!zBottom || !zTop)
            return nullptr;
        // The box is given by its height alone, so zBottom 2.5 and zTop 5.0 pass 2.5.
        AddWallSideOutline(*record, side->GetLength(), *zTop - *zBottom, nullptr);
    }
    // A failure here also throws away the finished outline, so a side is not shown without the
    // openings it should have.
    if (!ReadOpenings(*segment, *segmentId, *side, *floorOffset, *record))
        return nullptr;
    return record;
}

void CDomalWall::RegisterForChanges(const HostObject& application) const
{
    RegisterObjectForChanges(application, hostObject);
    const auto registerEach = [&](platform::DISPID collection, CollectionMembers members) {
        // The walk's result is not used: if one collection cannot be read, the remaining ones are
        // still tried.
        ForEachItemOf(hostObject, collection, members, [&](const HostObject& item) {
            RegisterObjectForChanges(application, item);
            return true;
        });
    };
    registerEach(dispid::IWall::WallSegments, {dispid::IWallSegmentCollection::Count, dispid::IWallSegmentCollection::Item});
    registerEach(dispid::IWall::Doors, {dispid::IDoorCollection::Count, dispid::IDoorCollection::Item});
    registerEach(dispid::IWall::Windows, {dispid::IWindowCollection::Count, dispid::IWindowCollection::Item});
    registerEach(dispid::IWall::Holes, {dispid::IHoleCollection::Count, dispid::IHoleCollection::Item});
}
