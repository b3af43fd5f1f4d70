/*
 * Collects from the host what bounds and cuts the floor or ceiling of one room, contour by
 * contour. FindRoom walks the storeys to the room id, ReadRoom takes the texture colour and picks
 * the storey for the openings, ReadContourSource fills a source for an inner contour, and
 * AppendRoomContour takes that source into the record. Wall starts read earlier can be passed in
 * to spare reading them again. A failed read ends the walk and is passed up as false, so the
 * record may by then be partly filled.
 */
#include "HostRooms.h"

#include "CDomalPillar.h"
#include "HostCollections.h"
#include "HostReads.h"
#include "RoomOutline.h"

#include "DomalDispids.h"

namespace dispid = dmconn::dispid;

namespace {

bool ReadPolygonPoints(const HostObject& polygon, std::vector<HostPoint>& points)
{
    const std::optional<HostObject> collection = polygon.Object(dispid::IPolygon2D::points);
    return collection && ReadPoint2DCollection(*collection, points);
}

bool ReadPillars(const HostObject& story, platform::DISPID property, CollectionMembers items,
                 int32_t constructionType, std::vector<RoomPillar>& pillars)
{
    return ForEachItemOf(story, property, items, [&](const HostObject& object) {
        const std::optional<RoomPillar> pillar = CDomalPillar::ReadFootprint(object, constructionType);
        if (pillar)
            pillars.push_back(*pillar);
        return pillar.has_value();
    });
}

bool ReadBeams(const HostObject& story, std::vector<RoomBeam>& beams)
{
    return ForEachItemOf(
        story, dispid::IStory::UnterUeberzuege,
        {dispid::IUnterUeberzugCollection::Count, dispid::IUnterUeberzugCollection::Item},
        [&](const HostObject& object) {
            // Eight floats are four plan corners as x, y pairs: v[0], v[1] is the first corner and
            // v[6], v[7] the fourth.
            const std::optional<std::vector<float>> c = object.OutFloats(dispid::IUnterUeberzug::GetPos, 8);
            const std::optional<int32_t> id = object.Long(dispid::IUnterUeberzug::id);
            const std::optional<bool> upstand = object.Bool(dispid::IUnterUeberzug::Ueberzug);
            if (!c || !id || !upstand)
                return false;
            const auto& v = *c;
            beams.push_back(RoomBeam{*id,
                                     {HostPoint{v[0], v[1]}, HostPoint{v[2], v[3]}, HostPoint{v[4], v[5]},
                                      HostPoint{v[6], v[7]}},
                                     *upstand});
            return true;
        });
}

// One inner contour with what may cut its floor or ceiling; its wall sides'
// starts are those given, or read when none are given. openingStory is null
// where there are no ceiling openings to take.
bool ReadContourSource(const HostObject& contour, const std::vector<HostPoint>* wallStarts,
                       const HostObject& openingStory, const HostObject& story, RoomContourSource& source)
{
    if (wallStarts) {
        source.wallStarts = *wallStarts;
    } else {
        ContourSides sides;
        const bool walls = ReadContourSides(contour, sides);
        source.wallStarts = std::move(sides.starts);
        if (!walls)
            return false;
    }
    if (!openingStory.IsNull()) {
        const bool openings = ForEachItemOf(
            openingStory, dispid::IStory::CeilingOpenings,
            {dispid::ICeilingOpeningsCollection::Count, dispid::ICeilingOpeningsCollection::Item},
            [&](const HostObject& opening) {
                const std::optional<HostObject> polygon = opening.Object(dispid::ICeilingOpening::Polygon);
                // The entry is added before its points are read, so that they go straight into it.
                // After a failure ReadRoom drops the half-filled source.
                source.ceilingOpenings.emplace_back();
                return polygon && ReadPolygonPoints(*polygon, source.ceilingOpenings.back());
            });
        if (!openings)
            return false;
    }
    // These come from the room's own storey, even for a floor, whose openings come from the storey
    // below. All of the storey's supports, chimneys and beams are taken, without a test here of
    // whether they lie inside the contour.
    return ReadPillars(story, dispid::IStory::Supports,
                       {dispid::ISupportCollection::Count, dispid::ISupportCollection::Item}, actSupport,
                       source.supports) &&
           ReadPillars(story, dispid::IStory::Chimneys,
                       {dispid::IChimneyCollection::Count, dispid::IChimneyCollection::Item}, actChimney,
                       source.chimneys) &&
           ReadBeams(story, source.beams);
}

} // namespace

bool ReadContourSides(const HostObject& contour, ContourSides& sides)
{
    return ForEachItemOf(
        contour, dispid::IContur::WallSegments,
        {dispid::IWallSegmentCollection::Count, dispid::IWallSegmentCollection::Item}, [&](const HostObject& segment) {
            const std::optional<std::vector<float>> position = segment.OutFloats(dispid::IWallSegment::GetPos, 4);
            if (!position)
                return false;
            const std::vector<float>& p = *position;
            // Segments (0,0)-(4,0) and (4,0)-(4,3) give the starts (0,0), (4,0) and the lastEnd
            // (4,3). lastEnd is overwritten by each segment, and stays as passed in when there are
            // none.
            sides.starts.push_back(HostPoint{p[0], p[1]});
            sides.lastEnd = HostPoint{p[2], p[3]};
            return true;
        });
}

bool IsOutlineOf(const ReadRoomOutline& read, const HostObject& room)
{
    // Interface pointers are compared, so a room counts as the same when the host hands out the
    // same pointer for it; otherwise ReadRoom reads the walls anew. A null room matches nothing,
    // not even a null outline room.
    return !room.IsNull() && read.room.Dispatch().Get() == room.Dispatch().Get();
}

// Nothing means a failed read; a null object means that no storey stands before this one. "Below"
// is the item just before it in the collection, so the result rests on Stories running upwards.
std::optional<HostObject> GetStoryBelow(const HostObject& story)
{
    if (story.IsNull())
        return HostObject();
    const std::optional<int32_t> id = story.Long(dispid::IStory::id);
    const std::optional<HostObject> building = story.Object(dispid::IStory::Building);
    if (!id || !building || building->IsNull())
        return std::nullopt;
    std::optional<HostObject> previous;
    std::optional<HostObject> below = HostObject();
    const bool walked = ForEachItemOf(*building, dispid::IBuilding::Stories,
                                      {dispid::IStoryCollection::Count, dispid::IStoryCollection::Item},
                                      [&](const HostObject& item) {
                                          const std::optional<int32_t> itemId = item.Long(dispid::IStory::id);
                                          if (!itemId)
                                              return false;
                                          // With ids 10, 11, 12 and 11 asked, previous holds
                                          // storey 10 when 11 comes, and that becomes the answer.
                                          // The walk still goes on to the end, so an unreadable id
                                          // further on fails the call. For 10 there is no previous
                                          // and the null object stays.
                                          if (*itemId == *id && previous && below->IsNull()) {
                                              below = previous;
                                              return true;
                                          }
                                          previous = item;
                                          return true;
                                      });
    return walked ? below : std::nullopt;
}

bool ReadRoom(const HostObject& room, CDomalSideRecord& record, bool floor, const ReadRoomOutline* read)
{
    const std::vector<ContourSides>* known = read && IsOutlineOf(*read, room) ? &read->innerContours : nullptr;
    size_t innerContour = 0;
    const std::optional<HostObject> story = room.Object(dispid::IRoom::Story);
    if (!story || story->IsNull())
        return false;
    // A floor is cut by the ceiling openings of the storey below. For the lowest storey this is a
    // null object, not a failure, and ReadContourSource then takes no openings.
    const std::optional<HostObject> openingStory = floor ? GetStoryBelow(*story) : story;
    const std::optional<uint32_t> color =
        TextureColorOf(room, floor ? dispid::IRoom::FloorTexture : dispid::IRoom::CeilingTexture);
    if (!openingStory || !color)
        return false;
    record.textureColor = *color;
    return ForEachItemOf(room, dispid::IRoom::Conturs, {dispid::IConturCollection::Count, dispid::IConturCollection::Item},
                         [&](const HostObject& contour) {
                             const std::optional<bool> inner = contour.Bool(dispid::IContur::Inner);
                             if (!inner)
                                 return false;
                             if (!*inner)
                                 return true;
                             // The index counts inner contours only, so the known ones must be in
                             // the collection's order with outer contours left out. A contour
                             // beyond them is read from the host.
                             const std::vector<HostPoint>* starts =
                                 known && innerContour < known->size() ? &(*known)[innerContour].starts : nullptr;
                             ++innerContour;
                             RoomContourSource source;
                             if (!ReadContourSource(contour, starts, *openingStory, *story, source))
                                 return false;
                             AppendRoomContour(record, source, floor);
                             return true;
                         });
}

bool FindRoom(const HostObject& application, int32_t roomId, CDomalSideRecord& record, bool floor,
              const ReadRoomOutline* read)
{
    std::optional<HostObject> found;
    const bool walked = ForEachStorey(application, [&](const HostObject& story) {
        return ForEachItemOf(story, dispid::IStory::Rooms, {dispid::IRoomCollection::Count, dispid::IRoomCollection::Item},
                             [&](const HostObject& room) {
                                 const std::optional<int32_t> id = room.Long(dispid::IRoom::id);
                                 // The walk goes on after a match, so the last room with a
                                 // repeated id is taken. An id that cannot be read ends the search
                                 // as a failure.
                                 if (id && *id == roomId)
                                     found = room;
                                 return id.has_value();
                             });
    });
    if (!walked)
        return false;
    // A room id that no storey has is not a failure: the answer is true and the record stays
    // untouched.
    return !found || ReadRoom(*found, record, floor, read);
}
