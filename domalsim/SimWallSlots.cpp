// The stand-in host's rooms, walls, wall sides and wall layers: their records,
// lists and outlines (HostModelCallbacks 84-85, 91, 95-100, 110-129), a room's scene
// (HostSceneCallbacks 2, 3) and the arrays it lends the library, which come
// back through HostUtilityCallbacks slot 10.
// Records the library writes are journaled in hex with the texts behind
// their pointers.
#include "SimHostSlots.h"
#include "HostTextCodec.h"

#include "ModelSlotHelpers.h"
#include "SimHost.h"
#include "SlotJournal.h"

#include "RoomRecords.h"
#include "WallRecords.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace domalsim {

namespace {

using dmconn::HostFunction;
using dmconn::RoomData;
using dmconn::RoomMeasures;
using dmconn::WallData;
using dmconn::WallMeasures;
using dmconn::WallSegmentData;
using dmconn::WallSegmentMeasures;

using namespace model_slots;

// Stored records and the library's structures are copied into each other with the structure's
// size. Were the sizes to differ, those copies would read too far or cut the record short, so the
// build stops instead.
static_assert(sizeof(WallData) == Wall::kDataSize && sizeof(WallSegmentData) == WallSide::kDataSize);

constexpr int32_t kSideVisible = 1;

// Arrays lent to the library until it gives them back.
QSet<void*>& LentArrays()
{
    // One set for the whole program run, shared by the lending functions and by both ways of
    // giving back. An array may be freed just while its address is in here.
    static QSet<void*> arrays;
    return arrays;
}

template<class Element>
Element* Lend(std::size_t count)
{
    // The memory is zeroed but no constructors run, so this fits plain numbers such as the int32_t
    // and float arrays lent below.
    return static_cast<Element*>(LendBytes(count * sizeof(Element)));
}

// The numbers of doors, windows and holes of a wall or wall side.
template<class Measures>
void OpeningCounts(int32_t handle, Measures* measures)
{
    // A wall's handle and a side's handle both work here. The template lets WallMeasures and
    // WallSegmentMeasures share the code, as both have these three fields.
    measures->doorCount = int32_t(Model().OpeningsOf(handle, QStringLiteral("door")).size());
    measures->windowCount = int32_t(Model().OpeningsOf(handle, QStringLiteral("window")).size());
    measures->holeCount = int32_t(Model().OpeningsOf(handle, QStringLiteral("hole")).size());
}

} // namespace

// At least one byte is allocated, so that a request for nothing still gets an address of its own
// to record and give back. The array belongs to the borrower until it returns through
// GiveBackBytes or slot 10.
void* model_slots::LendBytes(std::size_t bytes)
{
    void* array = std::calloc(bytes ? bytes : 1, 1);
    LentArrays().insert(array);
    return array;
}

void model_slots::GiveBackBytes(void* array)
{
    // The address leaves the set before it is freed, so a second return of the same pointer finds
    // nothing and does nothing. Null and addresses that were not lent are ignored too.
    if (array && LentArrays().remove(array))
        std::free(array);
}

namespace {

// HostUtilityCallbacks slot 10: an array given back twice or never lent is
// journaled as not answered.
void GiveBack(void** array)
{
    const bool lent = array && LentArrays().remove(*array);
    if (lent) {
        // The memory came from calloc and so goes back through free. The caller's pointer is then
        // cleared, which makes a repeated call with the same variable a refused one.
        std::free(*array);
        *array = nullptr;
    }
    SimHost::Current().Journal().Slot(SimHost::TableName(dmconn::HostUtilityCallbacks), 10, {}, lent, lent);
}

// Rooms.
// The supports or chimneys that stand in a room, in the story's order.
QList<int32_t> ElementsOfRoom(int32_t room, int list)
{
    // A room that belongs to no known story gives an empty list. ReadRoom counts with this
    // function and ElementOfRoom indexes into it, so counts and indexes agree.
    QList<int32_t> elements;
    if (const Story* story = Model().FindStory(Model().StoryOf(room))) {
        for (const Element& element : story->elements.value(list)) {
            if (element.room == room)
                elements.append(element.handle);
        }
    }
    return elements;
}

template<int Slot, int List>
int32_t ElementOfRoom(int32_t handle, int32_t index)
{
    // The index counts within the room, not the story. If the story's supports stand in rooms 5, 7
    // and 5, index 1 for room 5 gives the third support. The list is built again for each call, so
    // it follows changes in the model.
    const QList<int32_t> elements = ElementsOfRoom(handle, List);
    const int32_t element = index >= 0 && index < elements.size() ? elements[index] : 0;
    Journal(Slot, {handle, index}, element);
    return element;
}

RoomData RoomRecord(const Room& room)
{
    RoomData data{};
    // The full record is there once WriteRoom has stored one. Until then the record is put
    // together from the room's separate font and texture values; afterwards those are no longer
    // consulted.
    if (room.details.size() == int(sizeof data)) {
        std::memcpy(&data, room.details.constData(), sizeof data);
    } else {
        // The face name is cut to 31 characters. The record starts out zeroed, so a shorter name
        // is followed by zeros.
        const QByteArray face = room.font.toLatin1().left(31);
        std::memcpy(data.font.faceName, face.constData(), std::size_t(face.size()));
        // Both textures have to hold at least kTextureRecordSize bytes, as the copy takes that
        // many from each.
        std::memcpy(data.floorTexture, room.floorTexture.constData(), dmconn::kTextureRecordSize);
        std::memcpy(data.ceilingTexture, room.ceilingTexture.constData(), dmconn::kTextureRecordSize);
    }
    // The texts are set last for both branches. Stored details still contain the pointers the
    // library passed at the time of writing, and these must be replaced before the record goes out
    // again.
    data.name = HostText(room.name);
    data.remark = HostText(room.remark);
    data.ordinalNumber = HostText(room.ordinalNumber);
    data.usageKind = HostText(room.usageKind);
    data.plasterName = HostText(room.plasterName);
    return data;
}

void ReadRoom(int32_t handle, RoomData* data, RoomMeasures* measures)
{
    const Room* room = Model().FindRoom(handle);
    // An unknown room gives an empty record, not an error.
    if (data)
        *data = room ? RoomRecord(*room) : RoomData{};
    if (measures) {
        *measures = {};
        if (room) {
            measures->story = Model().StoryOf(handle);
            measures->netFloorArea = float(room->netFloorArea);
            measures->netFloorAreaFormula = HostText(room->netFloorAreaFormula);
            // The story is used without a check, so a room that can be found must also belong to a
            // story that can be found.
            const Story* story = Model().FindStory(measures->story);
            for (const Outline& outline : story->outlines)
                measures->outlineCount += outline.room == handle ? 1 : 0;
            measures->supportCount = int32_t(ElementsOfRoom(handle, dmconn::StorySupports).size());
            measures->chimneyCount = int32_t(ElementsOfRoom(handle, dmconn::StoryChimneys).size());
            measures->roofAreaCount = RoofFaceCountOfRoom(handle);
        }
    }
    Journal(95, {handle, data != nullptr, measures != nullptr}, 0);
}

// The texts are decoded into the model because the pointers in the record belong to the library.
// The raw bytes are kept as well, for the fields that have no counterpart in the room; RoomRecord
// later overwrites the five text pointers in them.
void WriteRoom(int32_t handle, const RoomData* data)
{
    Journal(96, {handle, Hex(data), QJsonObject{{QStringLiteral("name"), DecodeHostText(data->name)},
                                                {QStringLiteral("remark"), DecodeHostText(data->remark)}}},
            0);
    if (Room* room = Model().FindRoom(handle)) {
        room->name = DecodeHostText(data->name);
        room->remark = DecodeHostText(data->remark);
        room->ordinalNumber = DecodeHostText(data->ordinalNumber);
        room->usageKind = DecodeHostText(data->usageKind);
        room->plasterName = DecodeHostText(data->plasterName);
        room->details = QByteArray(reinterpret_cast<const char*>(data), sizeof *data);
    }
}

int32_t OutlineOfRoom(int32_t handle, int32_t index)
{
    int32_t outline = 0;
    if (const Story* story = Model().FindStory(Model().StoryOf(handle))) {
        int32_t n = 0;
        for (const Outline& entry : story->outlines) {
            // n advances just for outlines of this room, because && skips the increment for
            // others. With outlines of rooms 5, 7 and 5, index 1 for room 5 picks the third. A
            // negative index or one past the end matches nothing and gives 0.
            if (entry.room == handle && n++ == index)
                outline = entry.handle;
        }
    }
    Journal(100, {handle, index}, outline);
    return outline;
}

// HostSceneCallbacks 2 and 3: the room's polylines, lent until slot 3.
struct SceneAnswer {
    std::vector<int32_t> pointCounts;
    // These addresses lead into polylines below, so the three members have to live and die
    // together.
    std::vector<float*> coordinates;
    QList<QList<float>> polylines;
};

int32_t RenderScene(const dmconn::SceneRequest* request, int32_t* count, int32_t** pointCounts, float*** coordinates,
                    void** context)
{
    const Room* room = Model().FindRoom(request->room);
    QJsonArray ignored;
    // A null list counts as empty, whatever the count beside it says.
    for (int32_t i = 0; request->ignored && i < request->ignoredCount; ++i)
        ignored.append(request->ignored[i]);
    SimHost::Current().Journal().Slot(SimHost::TableName(dmconn::HostSceneCallbacks), 2,
                                      {request->room, request->flags, request->parallel, ignored,
                                       request->addedCount, request->eye[0], request->viewportMax[1]},
                                      room != nullptr);
    // The request has already been journaled at this point. The output pointers stay as they were
    // for an unknown room.
    if (!room)
        return 0;
    auto* answer = new SceneAnswer{{}, {}, room->scene};
    // Going through the list by non-const reference, and calling data(), detaches it from the
    // room's scene. The library therefore gets the answer's own numbers and can't alter the model
    // through them.
    for (QList<float>& polyline : answer->polylines) {
        // A point has three coordinates, so a polyline of 12 numbers counts as 4 points.
        answer->pointCounts.push_back(int32_t(polyline.size() / 3));
        answer->coordinates.push_back(polyline.data());
    }
    *count = int32_t(answer->polylines.size());
    *pointCounts = answer->pointCounts.data();
    *coordinates = answer->coordinates.data();
    *context = answer;
    // The answer now belongs to the caller, who passes the context to slot 3 to have it deleted.
    return 1;
}

void FreeScene(int32_t* count, int32_t**, float***, void** context)
{
    // This frees the counts and coordinates of slot 2 along with the answer, so those pointers are
    // dead afterwards. The context must be one that RenderScene gave out, or null, for which
    // delete does nothing.
    delete static_cast<SceneAnswer*>(*context);
    *context = nullptr;
    // The count can still be read here because it is the caller's variable and not part of the
    // deleted answer.
    SimHost::Current().Journal().Slot(SimHost::TableName(dmconn::HostSceneCallbacks), 3, {*count}, 0);
}

// Walls.
void DefaultWall(int32_t type, WallData* data)
{
    // A type without defaults gives a record of zeros in full size, so the copy below has enough
    // bytes to read.
    const QByteArray record = Model().wallDefaults.value(type, QByteArray(Wall::kDataSize, '\0'));
    std::memcpy(data, record.constData(), sizeof *data);
    Journal(110, {type}, 0);
}

// The bytes are copied and replace the type's earlier record as a whole; slot 110 hands them out
// again.
void WriteDefaultWall(int32_t type, const WallData* data)
{
    Model().wallDefaults[type] = QByteArray(reinterpret_cast<const char*>(data), sizeof *data);
    Journal(111, {type, Hex(data)}, 0);
}

int32_t PlaceWall(int32_t story, const float* start, const float* end, const WallData* data)
{
    // Type and thickness are kept twice, as fields for the model's own use and inside the raw
    // record that ReadWall returns. Whoever changes one has to change the other, as WriteWall
    // does.
    Wall wall;
    wall.type = data->type;
    wall.thickness = data->thickness;
    wall.start = QPointF(start[0], start[1]);
    wall.end = QPointF(end[0], end[1]);
    wall.data = QByteArray(reinterpret_cast<const char*>(data), sizeof *data);
    // The handle comes from the model and is passed on unchanged as the slot's answer.
    const int32_t handle = Model().AddWall(story, wall);
    Journal(112, {story, start[0], start[1], end[0], end[1], Hex(data)}, handle);
    return handle;
}

int32_t DeleteWall(const int32_t* handle)
{
    const int32_t wall = handle ? *handle : 0;
    // FindWall comes first so that a handle of some other object is not deleted here. Handle 0,
    // which also stands for a null pointer, takes the same path.
    const bool removed = Model().FindWall(wall) && DeleteModelObject(wall);
    Journal(113, {wall}, removed);
    return removed;
}

void ReadWall(int32_t handle, WallData* data, WallMeasures* measures)
{
    const Wall* wall = Model().FindWall(handle);
    if (data) {
        *data = {};
        // The wall's stored record must be full size, as it is for walls that came through
        // PlaceWall or WriteWall.
        if (wall)
            std::memcpy(data, wall->data.constData(), sizeof *data);
    }
    if (measures) {
        *measures = {};
        if (wall) {
            measures->story = Model().StoryOf(handle);
            measures->start[0] = float(wall->start.x());
            measures->start[1] = float(wall->start.y());
            measures->end[0] = float(wall->end.x());
            measures->end[1] = float(wall->end.y());
            measures->averageArea = float(wall->averageArea);
            // The side count bounds the index that slot 120 accepts.
            measures->sideCount = int32_t(wall->sides.size());
            OpeningCounts(handle, measures);
        }
    }
    Journal(115, {handle, data != nullptr, measures != nullptr}, 0);
}

void WriteWall(int32_t handle, const WallData* data)
{
    Journal(116, {handle, Hex(data)}, 0);
    if (Wall* wall = Model().FindWall(handle)) {
        // The record and the two fields taken from it change together. WallOutline works with the
        // thickness field, so storing the bytes alone would leave the outline at its old width.
        wall->data = QByteArray(reinterpret_cast<const char*>(data), sizeof *data);
        wall->type = data->type;
        wall->thickness = data->thickness;
    }
}

// Just the ends of the axis move. Sides keep their handles and heights, and layer polygons stay
// where they are. Start and end are journaled for an unknown wall too, so both must point to two
// numbers in each case.
int32_t SetWallPosition(int32_t handle, const float* start, const float* end)
{
    Wall* wall = Model().FindWall(handle);
    if (wall) {
        wall->start = QPointF(start[0], start[1]);
        wall->end = QPointF(end[0], end[1]);
    }
    Journal(117, {handle, start[0], start[1], end[0], end[1]}, wall != nullptr);
    return wall != nullptr;
}

// A wall's outline in plan: the rectangle around its axis, as thick as the
// wall; the host keeps it until the wall is asked again.
const std::vector<float>& WallOutline(int32_t handle)
{
    static QHash<int32_t, std::vector<float>> outlines;
    std::vector<float>& outline = outlines[handle];
    // The vector from the previous call is reused, so it is emptied first; for an unknown wall it
    // stays empty, which callers take as the sign that there is no outline.
    outline.clear();
    if (const Wall* wall = Model().FindWall(handle)) {
        const QPointF axis = wall->end - wall->start;
        const double length = std::hypot(axis.x(), axis.y());
        // The axis turned by a quarter and scaled to half the thickness. From (0,0) to (4,0) with
        // thickness 0.2 this is (0,4) times 0.025, or (0,0.1), and the corners are (0,0.1),
        // (4,0.1), (4,-0.1), (0,-0.1). A wall of length 0 gets no offset, which avoids a division
        // by zero and gives four equal corners.
        const QPointF side = length > 0 ? QPointF(-axis.y(), axis.x()) * (wall->thickness / 2 / length) : QPointF();
        for (const QPointF& corner : {wall->start + side, wall->end + side, wall->end - side, wall->start - side})
            outline.insert(outline.end(), {float(corner.x()), float(corner.y())});
    }
    return outline;
}

// Slots 119 (2D contour) and 124 (shape) give the outline.
template<int Slot>
int32_t WallShape(int32_t handle, int32_t* count, const float** points)
{
    // The points stay in the host's hands: they are not lent, so slot 10 would refuse them. Eight
    // numbers are reported as 4 points; an unknown wall gives 0 points, a null pointer and the
    // answer 0.
    const std::vector<float>& outline = WallOutline(handle);
    *count = int32_t(outline.size() / 2);
    *points = outline.empty() ? nullptr : outline.data();
    Journal(Slot, {handle}, !outline.empty());
    return !outline.empty();
}

// The shape is not taken over: the points are ignored, the parameters are journaled, and
// WallOutline keeps working from axis and thickness. The answer says whether the wall exists.
int32_t SetWallShape(int32_t handle, int32_t count, const float*, const dmconn::WallShapeParameters* parameters)
{
    const bool known = Model().FindWall(handle) != nullptr;
    Journal(125, {handle, count, Hex(parameters)}, known);
    return known;
}

// The request is journaled but not evaluated, so the answer is yes for a wall that exists.
int32_t WallPositionFree(int32_t handle, const dmconn::WallPositionRequest* request)
{
    const bool known = Model().FindWall(handle) != nullptr;
    Journal(118, {handle, Hex(request)}, known);
    return known;
}

// The plan polygons: the outline, lent.
int32_t WallPolygons(int32_t handle, int32_t* count, int32_t** pointCounts, float** points)
{
    const std::vector<float>& outline = WallOutline(handle);
    // One polygon in two separately lent arrays, which have to be given back one by one through
    // slot 10. For a wall's rectangle that is a single count of 4 and eight floats. Unlike the
    // pointer from WallShape, these copies do not change when the wall is asked again.
    if (!outline.empty()) {
        *count = 1;
        *pointCounts = Lend<int32_t>(1);
        **pointCounts = int32_t(outline.size() / 2);
        *points = Lend<float>(outline.size());
        std::copy(outline.begin(), outline.end(), *points);
    }
    Journal(126, {handle}, !outline.empty());
    return !outline.empty();
}

int32_t SideOfWall(int32_t handle, int32_t index)
{
    const Wall* wall = Model().FindWall(handle);
    // Sides are numbered from 0 here, while ReadWallSide reports a side's position starting at 1.
    const int32_t side = wall && index >= 0 && index < wall->sides.size() ? wall->sides[index].handle : 0;
    Journal(120, {handle, index}, side);
    return side;
}

int32_t WallLayerInfo(int32_t handle, const char** catalogue, int32_t* count)
{
    // No catalogue is offered, so its name is null even for a known wall. The layer count is the
    // upper bound for the index in slots 128 and 129.
    const Wall* wall = Model().FindWall(handle);
    *catalogue = nullptr;
    *count = wall ? int32_t(wall->layers.size()) : 0;
    Journal(127, {handle}, wall != nullptr);
    return wall != nullptr;
}

const WallLayer* LayerOf(int32_t handle, int32_t index)
{
    const Wall* wall = Model().FindWall(handle);
    // The pointer leads into the wall's own list and is meant for use within one call, since a
    // change to the layers may move them.
    return wall && index >= 0 && index < wall->layers.size() ? &wall->layers[index] : nullptr;
}

int32_t ReadWallLayer(int32_t handle, int32_t index, const char** name, float* thickness, dmconn::HatchGuid* hatch,
                      int32_t* hatchColor, int32_t* material, int32_t* supporting, int32_t* unused)
{
    const WallLayer* layer = LayerOf(handle, index);
    if (layer) {
        *name = HostText(layer->name);
        *thickness = float(layer->thickness);
        // The hatch bytes have to be at least as long as a HatchGuid.
        std::memcpy(hatch, layer->hatch.constData(), sizeof *hatch);
        *hatchColor = layer->hatchColor;
        *material = layer->material;
        *supporting = layer->supporting;
        // The last parameter is an array of three numbers, so the caller must provide room for all
        // three, 12 bytes.
        std::memset(unused, 0, 3 * sizeof(int32_t));
    }
    Journal(128, {handle, index}, layer != nullptr);
    return layer != nullptr;
}

// The layer's polygons in two arrays lent to the library.
int32_t WallLayerPolygons(int32_t handle, int32_t index, uint32_t* count, int32_t** pointCounts, float** points)
{
    const WallLayer* layer = LayerOf(handle, index);
    if (layer && !layer->polygons.isEmpty()) {
        *count = uint32_t(layer->polygons.size());
        *pointCounts = Lend<int32_t>(std::size_t(layer->polygons.size()));
        // The points of all polygons share one array, so their total is needed before it can be
        // lent. Polygons of 4 and 3 points give the counts 4 and 3 and an array of 14 floats.
        std::size_t total = 0;
        for (const QList<QPointF>& polygon : layer->polygons)
            total += std::size_t(polygon.size());
        *points = Lend<float>(2 * total);
        // A second pointer does the walking, because the library needs the start of the array,
        // both to read it and to give it back.
        float* next = *points;
        for (qsizetype i = 0; i < layer->polygons.size(); ++i) {
            (*pointCounts)[i] = int32_t(layer->polygons[i].size());
            for (const QPointF& point : layer->polygons[i]) {
                *next++ = float(point.x());
                *next++ = float(point.y());
            }
        }
    }
    Journal(129, {handle, index}, layer != nullptr);
    return layer != nullptr;
}

// Wall sides: the host's height points live until the side is read again.
int32_t ReadWallSide(int32_t handle, WallSegmentData* data, WallSegmentMeasures* measures)
{
    // Kept per side, so reading one side leaves the points handed out for another alone. A read
    // without measures does not renew them.
    static QHash<int32_t, std::vector<dmconn::HeightPoint>> heightPoints;
    const WallSide* side = Model().FindWallSide(handle);
    if (data) {
        *data = {};
        if (side)
            std::memcpy(data, side->data.constData(), sizeof *data);
    }
    if (measures) {
        *measures = {};
        if (side) {
            const int32_t wallHandle = Model().WallOfSide(handle);
            const Wall* wall = Model().FindWall(wallHandle);
            int32_t position = 0;
            // The search has no end check: it relies on WallOfSide naming a wall whose list
            // contains this side.
            while (wall->sides[position].handle != handle)
                ++position;
            // The second side is seen from the other face of the wall, so its start and end are
            // swapped. For a wall from (0,0) to (4,0) the first side starts at (0,0) and the
            // second at (4,0).
            const bool second = position == 1;
            measures->start[0] = float(second ? wall->end.x() : wall->start.x());
            measures->start[1] = float(second ? wall->end.y() : wall->start.y());
            measures->end[0] = float(second ? wall->start.x() : wall->end.x());
            measures->end[1] = float(second ? wall->start.y() : wall->end.y());
            measures->bottom = float(side->bottom);
            measures->top = float(side->top);
            std::vector<dmconn::HeightPoint>& points = heightPoints[handle];
            points.clear();
            for (const QPointF& point : side->heightPoints)
                points.push_back({float(point.x()), float(point.y())});
            measures->heightPointCount = int32_t(points.size());
            // Without height points the library gets a null pointer along with the count of 0. The
            // address is taken after the vector is filled, because filling may move it.
            measures->heightPoints = points.empty() ? nullptr : points.data();
            measures->area = float(side->area);
            measures->areaFormula = HostText(side->areaFormula);
            measures->wall = wallHandle;
            OpeningCounts(handle, measures);
            // The library counts sides from 1, so position 0 becomes 1.
            measures->side = position + 1;
            // A side that borders no outline leaves outline and room at 0 from the clearing above.
            if (const Outline* outline = Model().OutlineOfSide(handle)) {
                measures->outline = outline->handle;
                measures->room = outline->room;
            }
            measures->outside = side->outside;
        }
    }
    Journal(84, {handle, data != nullptr, measures != nullptr}, side != nullptr);
    return side != nullptr;
}

// A side's shape in its own plane: from its start along the wall, from its
// lower to its upper edge.
int32_t WallSideShape(int32_t handle, int32_t* count, const float** points)
{
    static QHash<int32_t, std::vector<float>> shapes;
    const WallSide* side = Model().FindWallSide(handle);
    // The wall is looked up before it is known whether the side exists, and is used just when it
    // does. A known side must therefore have a wall.
    const Wall* wall = Model().FindWall(Model().WallOfSide(handle));
    if (side) {
        const QPointF axis = wall->end - wall->start;
        const float length = float(std::hypot(axis.x(), axis.y()));
        const float bottom = float(side->bottom);
        const float top = float(side->top);
        // Four corners as pairs of distance along the wall and height. A side from 0 to 2.5 on a
        // wall of length 4 gives (0,0), (4,0), (4,2.5), (0,2.5). The side's height points do not
        // enter into this shape.
        shapes[handle] = {0, bottom, length, bottom, length, top, 0, top};
        *count = 4;
        *points = shapes[handle].data();
    }
    Journal(91, {handle}, side != nullptr);
    return side != nullptr;
}

// Just the raw record is replaced. Bottom, top, area and height points are the model's own values
// and do not follow what the library writes.
void WriteWallSide(int32_t handle, const WallSegmentData* data)
{
    Journal(85, {handle, Hex(data)}, 0);
    if (WallSide* side = Model().FindWallSide(handle))
        side->data = QByteArray(reinterpret_cast<const char*>(data), sizeof *data);
}

} // namespace

// The tables must be sized beforehand: at least 130 entries for the model, 11 for utilities and 4
// for scenes, as indexing does not grow a vector.
void InstallWallSlots(HostTables& tables)
{
    std::vector<HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[84] = Slot(&ReadWallSide);
    model[85] = Slot(&WriteWallSide);
    model[95] = Slot(&ReadRoom);
    model[96] = Slot(&WriteRoom);
    model[100] = Slot(&OutlineOfRoom);
    // The number in the template is what gets journaled and must equal the index on the left; this
    // holds for both ElementOfRoom and WallShape.
    model[101] = Slot(&ElementOfRoom<101, dmconn::StorySupports>);
    model[102] = Slot(&ElementOfRoom<102, dmconn::StoryChimneys>);
    model[110] = Slot(&DefaultWall);
    model[111] = Slot(&WriteDefaultWall);
    model[112] = Slot(&PlaceWall);
    model[113] = Slot(&DeleteWall);
    model[115] = Slot(&ReadWall);
    model[116] = Slot(&WriteWall);
    model[117] = Slot(&SetWallPosition);
    model[91] = Slot(&WallSideShape);
    model[118] = Slot(&WallPositionFree);
    model[119] = Slot(&WallShape<119>);
    model[120] = Slot(&SideOfWall);
    model[124] = Slot(&WallShape<124>);
    model[125] = Slot(&SetWallShape);
    model[126] = Slot(&WallPolygons);
    model[127] = Slot(&WallLayerInfo);
    model[128] = Slot(&ReadWallLayer);
    model[129] = Slot(&WallLayerPolygons);
    // The way back for arrays from Lend and LendBytes. Slots 126 and 129 lend memory, so they
    // depend on this one being installed.
    tables[dmconn::HostUtilityCallbacks][10] = Slot(&GiveBack);
    // Slots 2 and 3 belong together: the context made by RenderScene is a SceneAnswer, and
    // FreeScene deletes it as one.
    tables[dmconn::HostSceneCallbacks][2] = Slot(&RenderScene);
    tables[dmconn::HostSceneCallbacks][3] = Slot(&FreeScene);
}

} // namespace domalsim
