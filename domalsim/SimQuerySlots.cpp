// The stand-in host's queries of a story's plan: the hit tests of rooms and
// walls (from the fixture's outlines and wall axes), the outline polygons of
// a story (its rooms' outlines), the roof over a point (the stand-in has no
// roofs) and the item labels of objects (HostSelectionCallbacks 18, 19).
#include "SimHostSlots.h"
#include "HostTextCodec.h"

#include "ModelSlotHelpers.h"

#include "HostRecords.h"

#include <QLineF>
#include <QPolygonF>

#include <cmath>
#include <vector>

namespace domalsim {

namespace {

using namespace model_slots;

// The distance of a point from the segment a-b.
double DistanceToSegment(const QPointF& point, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(point - a, ab) / length2, 0.0, 1.0) : 0.0;
    return QLineF(point, a + t * ab).length();
}

int32_t HitRoom(int32_t story, const float* point)
{
    int32_t found = 0;
    if (const Story* entry = Model().FindStory(story)) {
        for (const Room& room : entry->rooms) {
            if (found == 0 && QPolygonF(room.outline).containsPoint(QPointF(point[0], point[1]), Qt::OddEvenFill))
                found = room.handle;
        }
    }
    Journal(94, {story, point[0], point[1]}, found);
    return found;
}

// A wall is hit within half its thickness of its axis.
int32_t HitWall(int32_t story, const float* point)
{
    int32_t found = 0;
    if (const Story* entry = Model().FindStory(story)) {
        for (const Wall& wall : entry->walls) {
            if (found == 0 && DistanceToSegment(QPointF(point[0], point[1]), wall.start, wall.end) <= wall.thickness / 2)
                found = wall.handle;
        }
    }
    Journal(114, {story, point[0], point[1]}, found);
    return found;
}

// Chimneys, supports, beams and balconies: the stand-in's stories have none.
template<int Slot>
int32_t HitNothing(int32_t story, const float* point)
{
    Journal(Slot, {story, point[0], point[1]}, 0);
    return 0;
}

// The polygons handed out last; the host keeps them until the next call.
struct OutlinePolygons {
    std::vector<std::vector<float>> points;
    std::vector<const float*> contours;
    std::vector<int32_t> counts;
    std::vector<dmconn::PlanPolygonWithHoles> polygons;
};
OutlinePolygons g_outlines;

// One polygon of one contour per room with an outline, at the story's base
// height; 0 for a story without.
int32_t OutlinePolygonsOf(int32_t story, int32_t level, int32_t flags, int32_t clip, float* z, int32_t* count,
                          const dmconn::PlanPolygonWithHoles** polygons)
{
    g_outlines = {};
    const Story* entry = Model().FindStory(story);
    if (entry) {
        for (const Room& room : entry->rooms) {
            if (room.outline.isEmpty())
                continue;
            std::vector<float>& points = g_outlines.points.emplace_back();
            for (const QPointF& point : room.outline) {
                points.push_back(float(point.x()));
                points.push_back(float(point.y()));
            }
            g_outlines.counts.push_back(int32_t(room.outline.size()));
        }
    }
    for (const std::vector<float>& points : g_outlines.points)
        g_outlines.contours.push_back(points.data());
    for (std::size_t i = 0; i < g_outlines.contours.size(); ++i)
        g_outlines.polygons.push_back({1, &g_outlines.contours[i], &g_outlines.counts[i]});
    const bool found = !g_outlines.polygons.empty();
    *z = entry ? float(entry->level) : 0.0f;
    *count = int32_t(g_outlines.polygons.size());
    *polygons = found ? g_outlines.polygons.data() : nullptr;
    Journal(56, {story, level, flags, clip}, found);
    return found;
}

int32_t RoofOver(int32_t building, int32_t withCovering, const float* point, int32_t* roof, float*, float*, float*)
{
    *roof = 0;
    Journal(35, {building, withCovering, point[0], point[1]}, 0);
    return 0;
}

void JournalSelection(int slot, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Slot(SimHost::TableName(dmconn::HostSelectionCallbacks), slot, arguments, result);
}

const char* ItemText(int32_t handle)
{
    const auto found = Model().itemTexts.constFind(handle);
    const char* text = found == Model().itemTexts.constEnd() ? nullptr : HostText(*found);
    JournalSelection(18, {handle}, text != nullptr);
    return text;
}

void SetItemText(int32_t handle, const char* text)
{
    Model().itemTexts[handle] = DecodeHostText(text);
    JournalSelection(19, {handle, DecodeHostText(text)}, 0);
}

} // namespace

void InstallQuerySlots(HostTables& tables)
{
    std::vector<dmconn::HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[35] = Slot(&RoofOver);
    model[56] = Slot(&OutlinePolygonsOf);
    model[94] = Slot(&HitRoom);
    model[114] = Slot(&HitWall);
    model[163] = Slot(&HitNothing<163>);
    model[172] = Slot(&HitNothing<172>);
    model[321] = Slot(&HitNothing<321>);
    model[346] = Slot(&HitNothing<346>);
    tables[dmconn::HostSelectionCallbacks][18] = Slot(&ItemText);
    tables[dmconn::HostSelectionCallbacks][19] = Slot(&SetItemText);
}

} // namespace domalsim
