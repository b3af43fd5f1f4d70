// The shapes of the stand-in's fixture, for its shape module: the module
// finds these functions in the running program by name and forwards its own
// calls to them. A host shape is the number of an entry of the model's
// shapes (from 1); records handed out stay lent until the module frees them.
#include "ModelSlotHelpers.h"
#include "SimHost.h"
#include "SlotJournal.h"

#include "ShapeRecords.h"

#include <QJsonArray>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

using domalsim::ShapePolygons;
using domalsim::SimHost;
using dmconn::PolHolRecord;
using dmconn::RingPoint;

// Shape numbers count from 1, so shape 1 is shapes[0]; 0, negative numbers and numbers past the
// end give null. The pointer leads into the model's own list and holds only until that list
// changes.
const ShapePolygons* FindShape(int32_t shape)
{
    const QList<ShapePolygons>& shapes = SimHost::Current().Model().shapes;
    return shape >= 1 && shape <= shapes.size() ? &shapes[shape - 1] : nullptr;
}

void Journal(const char* function, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Module("dmShape", function, arguments, result);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t DomalSimShapeBox(int32_t shape, float* min, float* max)
{
    const ShapePolygons* polygons = FindShape(shape);
    // The box starts inside out, so the first point replaces all four values. lowest() is needed
    // because a float's min() is its smallest positive value, which would spoil a box with
    // negative coordinates.
    float box[4] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool any = false;
    // An unknown shape is walked as an empty one, so it ends in the same zero box as a shape
    // without points.
    for (const QList<QList<QPointF>>& rings : polygons ? *polygons : ShapePolygons()) {
        // Only the first ring of a polygon counts towards the box; value(0) gives an empty ring
        // where a polygon has none. A first ring (0,0), (4,0), (4,3) gives min 0,0 and max 4,3.
        for (const QPointF& point : rings.value(0)) {
            any = true;
            box[0] = std::min(box[0], float(point.x()));
            box[1] = std::min(box[1], float(point.y()));
            box[2] = std::max(box[2], float(point.x()));
            box[3] = std::max(box[3], float(point.y()));
        }
    }
    if (!any)
        std::fill(box, box + 4, 0.0f);
    min[0] = box[0];
    min[1] = box[1];
    max[0] = box[2];
    max[1] = box[3];
    Journal("gsBBox", {shape}, any);
    return any;
}

// Records of the shape's polygons; every array is lent.
__attribute__((visibility("default"))) int32_t DomalSimShapePolHols(int32_t shape, int32_t* count,
                                                                    PolHolRecord** records)
{
    const ShapePolygons* polygons = FindShape(shape);
    *count = 0;
    *records = nullptr;
    // The outputs are already cleared, so an unknown shape leaves count 0 and null records. A
    // known shape without polygons also has count 0 but returns 1.
    if (polygons) {
        *count = int32_t(polygons->size());
        *records = static_cast<PolHolRecord*>(domalsim::model_slots::LendBytes(polygons->size() * sizeof(PolHolRecord)));
        // One polygon with rings of 4 and 3 points gets ringCount 2 and pointCounts {4, 3}. That
        // takes five lent arrays: the records, the ring pointers, the point counts and one for
        // each ring. DomalSimShapeFreePolHols must give back the same five.
        for (qsizetype i = 0; i < polygons->size(); ++i) {
            const QList<QList<QPointF>>& rings = polygons->at(i);
            PolHolRecord& record = (*records)[i];
            record.ringCount = int32_t(rings.size());
            record.rings = static_cast<RingPoint**>(domalsim::model_slots::LendBytes(rings.size() * sizeof(RingPoint*)));
            record.pointCounts = static_cast<int32_t*>(domalsim::model_slots::LendBytes(rings.size() * sizeof(int32_t)));
            for (qsizetype r = 0; r < rings.size(); ++r) {
                record.pointCounts[r] = int32_t(rings[r].size());
                record.rings[r] = static_cast<RingPoint*>(domalsim::model_slots::LendBytes(rings[r].size() * sizeof(RingPoint)));
                for (qsizetype p = 0; p < rings[r].size(); ++p)
                    record.rings[r][p] = {float(rings[r][p].x()), float(rings[r][p].y()), 0};
            }
        }
    }
    Journal("gsCreatePolHols", {shape}, polygons != nullptr);
    return polygons != nullptr;
}

// Takes apart what DomalSimShapePolHols lent, from the inside out: the rings are reached through
// the record and the record through the array, so the outer arrays must go last. The counts must
// still be those handed out, as they steer the loops.
__attribute__((visibility("default"))) int32_t DomalSimShapeFreePolHols(int32_t* count, PolHolRecord** records)
{
    for (int32_t i = 0; *records && i < *count; ++i) {
        for (int32_t r = 0; r < (*records)[i].ringCount; ++r)
            domalsim::model_slots::GiveBackBytes((*records)[i].rings[r]);
        domalsim::model_slots::GiveBackBytes((*records)[i].rings);
        domalsim::model_slots::GiveBackBytes((*records)[i].pointCounts);
    }
    domalsim::model_slots::GiveBackBytes(*records);
    // Journaled before the count is cleared, so the entry names how many records were freed.
    Journal("gsFreePolHols", {*count}, 1);
    *records = nullptr;
    *count = 0;
    return 1;
}

// A new shape of the records; the journal names each record's ring count.
__attribute__((visibility("default"))) int32_t DomalSimShapeFromPolHols(int32_t count, const PolHolRecord* records,
                                                                        int32_t mode, int32_t* shape)
{
    // The points are copied into the new shape, so the records stay the caller's to free. Null
    // records or a count of 0 still add a shape, an empty one.
    ShapePolygons polygons;
    QJsonArray ringCounts;
    for (int32_t i = 0; records && i < count; ++i) {
        const PolHolRecord& record = records[i];
        ringCounts.append(record.ringCount);
        QList<QList<QPointF>> rings;
        for (int32_t r = 0; r < record.ringCount; ++r) {
            QList<QPointF> ring;
            // Just x and y are taken over; the third value of a ring point is dropped, as
            // DomalSimShapePolHols fills it with 0.
            for (int32_t p = 0; p < record.pointCounts[r]; ++p)
                ring.append(QPointF(record.rings[r][p].x, record.rings[r][p].y));
            rings.append(ring);
        }
        polygons.append(rings);
    }
    *shape = SimHost::Current().Model().AddShape(polygons);
    // The mode has no effect on the shape and is passed on to the journal alone.
    Journal("gsCreateFromPolHols", {count, ringCounts, mode}, *shape);
    return 1;
}
}
