// A floor or ceiling tile area as host 3D objects over its room: a slab whose
// top face carries the texture at the tile surface.
#include "AreaObjectInput.h"
#include "CDomalElement.h"
#include "CDomalEventHandler.h"
#include "HostCollections.h"

#include "DomalDispids.h"

#include <cmath>
#include <limits>

namespace dispid = dmconn::dispid;
using namespace platform;

namespace {

// The three bytes are equal, so this grey reads the same in RGB and BGR order.
constexpr uint32_t kSideColour = 0xAFAFAF;
constexpr CollectionMembers kRooms{dispid::IRoomCollection::Count, dispid::IRoomCollection::Item};
constexpr CollectionMembers kContours{dispid::IConturCollection::Count, dispid::IConturCollection::Item};
constexpr CollectionMembers kSegments{dispid::IWallSegmentCollection::Count, dispid::IWallSegmentCollection::Item};

// Where a contour's objects stand: its reference corner (the smallest start
// x and y of its sides) and the height of the tile surface; d the bottom
// face's offset from the top face.
struct RoomFrame
{
    // Starting at the largest float lets the first side's start win both comparisons.
    float cornerX = std::numeric_limits<float>::max();
    float cornerY = std::numeric_limits<float>::max();
    float z0 = 0.0f;
    float d = 0.0f;
};

// Gives nothing when a host read fails. For a floor with base 0 and t 0.02, z0 is 0.02 and d is
// -0.02, so a slab fills 0 to 0.02. For a ceiling with a clear height of 2.5, z0 is 2.48 and d is
// 0.02, so it fills 2.48 to 2.5. In both cases the textured face looks into the room and the
// thickness lies behind it.
std::optional<RoomFrame> FrameOf(const HostObject& room, const HostObject& contour, bool ceiling, float t)
{
    RoomFrame frame;
    float base = 0.0f;
    const bool read = ForEachItemOf(contour, dispid::IContur::WallSegments, kSegments, [&](const HostObject& side) {
        const std::optional<std::vector<float>> pos = side.OutFloats(dispid::IWallSegment::GetPos, 4);
        const std::optional<float> bottom = side.Float(dispid::IWallSegment::zBottom);
        if (!pos || !bottom)
            return false;
        frame.cornerX = std::min(frame.cornerX, (*pos)[0]);
        frame.cornerY = std::min(frame.cornerY, (*pos)[1]);
        // The last side read sets the base; the sides are taken to stand at one height.
        base = *bottom;
        return true;
    });
    if (!read)
        return std::nullopt;
    if (!ceiling) {
        frame.z0 = base + t;
        frame.d = -t;
        return frame;
    }
    // A ceiling also needs the storey's clear height. A null storey counts as a failed read,
    // because without the height there is no z0 to place anything at.
    const std::optional<HostObject> story = room.Object(dispid::IRoom::Story);
    const std::optional<float> clearHeight =
        story && !story->IsNull() ? story->Float(dispid::IStory::LichteHoehe) : std::nullopt;
    if (!clearHeight)
        return std::nullopt;
    frame.z0 = base + *clearHeight - t;
    frame.d = t;
    return frame;
}

// The top (textured) and bottom faces and a face per edge of one piece.
void AddPieceSlab(HostObjectBuilder& builder, const HostObject& constructor, const std::vector<HostPoint>& top,
                  float d, const HostObject& tile, const HostObject& side, const QString& texture)
{
    builder.AddFace(constructor, top, true, tile, texture);
    std::vector<HostPoint> bottom;
    // The top lies at z 0 in the object's own coordinates, so the bottom's z is simply d, negative
    // for a floor and positive for a ceiling.
    for (const HostPoint& p : top)
        bottom.push_back({p.x, p.y, d});
    builder.AddFace(constructor, bottom, true, side, QString());
    const size_t n = top.size();
    for (size_t i = 0; i < n; ++i) {
        // The modulo closes the ring: with four points, the edge from point 3 runs back to point
        // 0. Each quad goes along the bottom edge and returns along the top one.
        const size_t m = (i + 1) % n;
        builder.AddFace(constructor,
                        {HostPoint{top[i].x, top[i].y, d}, HostPoint{top[m].x, top[m].y, d},
                         HostPoint{top[m].x, top[m].y, 0.0f}, HostPoint{top[i].x, top[i].y, 0.0f}},
                        true, side, QString());
    }
}

} // namespace

// Gives true when the objects were built, false when no room has the id, and nothing when a host
// call failed, with the call named in failure. The outline is relative to the reference corner of
// a contour, so FrameOf has to supply the corner before an object can be placed.
std::optional<bool> CDomalEventHandler::InsertRoomArea(bool ceiling, int32_t roomId, const AreaObjectInput& input,
                                                       QString& failure)
{
    Log(QStringLiteral("InsertRoomArea - begin"));
    HostObject room;
    // A room whose id cannot be read ends the search as a failure; passing over it could hide the
    // room that is wanted.
    const bool walked = ForEachStorey(m_application, [&](const HostObject& story) {
        return ForEachItemOf(story, dispid::IStory::Rooms, kRooms, [&](const HostObject& candidate) {
            const std::optional<int32_t> id = candidate.Long(dispid::IRoom::id);
            if (!id)
                return false;
            // The last room of the id is the one.
            if (*id == roomId)
                room = candidate;
            return true;
        });
    });
    if (!walked) {
        failure = QStringLiteral("IRoom.id");
        return std::nullopt;
    }
    // A missing room is an answer and not a host failure, so failure stays untouched here.
    if (room.IsNull()) {
        Log(QStringLiteral("InsertRoomArea - finish, room not found!"));
        return false;
    }
    Log(QStringLiteral("InsertRoomArea - room found"));
    RegisterObjectForChanges(m_application, room);

    const float t = input.thickness;
    HostObjectBuilder builder(m_application, input.settings, input.label);
    std::vector<HostObject> contours;
    // The inner contours are gathered before anything is built, so the walk is over when new
    // objects reach the host. A contour whose Inner flag cannot be read counts as not inner.
    ForEachItemOf(room, dispid::IRoom::Conturs, kContours, [&](const HostObject& contour) {
        if (contour.Bool(dispid::IContur::Inner).value_or(false))
            contours.push_back(contour);
        return true;
    });
    // The whole outline is inserted once for each inner contour, measured from that contour's own
    // corner.
    for (const HostObject& contour : contours) {
        const std::optional<RoomFrame> frame = FrameOf(room, contour, ceiling, t);
        if (!frame) {
            failure = QStringLiteral("IWallSegment.GetPos");
            return std::nullopt;
        }
        const HostObject tile = builder.TileMaterial(input.material, false);
        const HostObject side = builder.SideMaterial(kSideColour);
        const HostBounds box = GetPointBounds(input.outline.data(), int32_t(input.outline.size()));
        if (!input.IsSplit()) {
            std::vector<HostPoint> top;
            // Points are taken relative to the box centre, and the translation below adds the
            // centre back. The picture spans the box once: with minX 1 and width 4, x = 2 gives u
            // = 0.25. v runs against y, from 1 at minY to 0 at the far edge.
            for (const HostPoint& p : input.outline)
                top.push_back({p.x - box.centreX, p.y - box.centreY, 0.0f, (p.x - box.minX) / box.width,
                               1.0f - (p.y - box.minY) / box.height});
            // An undivided area is one textured face without bottom or edge faces, so frame->d
            // plays no part here.
            const HostObject constructor = builder.NewConstructor();
            builder.AddFace(constructor, top, true, tile, input.texture);
            builder.Complete(constructor, input.objectName, HostObjectBuilder::kObjectFlags,
                             HostMatrix::Translation(frame->cornerX + box.centreX, frame->cornerY + box.centreY,
                                                     frame->z0));
            continue;
        }
        Log(QStringLiteral("InsertRoomArea - Split X:%1 * Y:%2").arg(input.columns).arg(input.rows));
        ForEachAreaSection(input, m_application, [&](const AreaSection& piece) {
            std::vector<HostPoint> top;
            // Both texture coordinates are divided by the same segment length, which keeps the
            // picture's proportions. With segment 0.5, x0 = 1 and y0 = 2, the point (1.25, 1.75)
            // gets u = 0.5 and v = 0.5. They count from x0 and y0 and not from the piece's box, so
            // a cut piece still shows its own part of the picture.
            for (const HostPoint& p : piece.points)
                top.push_back({p.x - piece.box.centreX, p.y - piece.box.centreY, 0.0f,
                               (p.x - piece.x0) / input.segment, (piece.y0 - p.y) / input.segment});
            const HostObject constructor = builder.NewConstructor();
            AddPieceSlab(builder, constructor, top, frame->d, tile, side, piece.texture);
            const HostObject object = builder.Complete(
                constructor, input.objectName, HostObjectBuilder::kPieceFlagsWithPlan,
                HostMatrix::Translation(frame->cornerX + piece.box.centreX, frame->cornerY + piece.box.centreY,
                                        frame->z0));
            // Pieces are recorded under the object name as they are completed; a null object
            // leaves no record.
            if (!object.IsNull())
                m_objectRecords.push_back(std::make_unique<CHostObjectRecord>(object, input.objectName));
            return !builder.Failed();
        });
    }
    // Records of pieces completed before a failure stay in m_objectRecords.
    failure = builder.Failure();
    Log(QStringLiteral("InsertRoomArea - finish"));
    if (builder.Failed())
        return std::nullopt;
    return true;
}
