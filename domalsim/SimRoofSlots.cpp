// The stand-in host's roofs (HostModelCallbacks 263-275) and their faces
// (278-280, and a room's faces 103). A roof placed by its outline joins the
// story's roofs; the double-click function the library handed over with it
// stays with the roof for the user's double-click, the data reference in the
// roof's record. The stand-in finds no contour around a point, has no roof
// windows or dormers and keeps no roof textures.
#include "SimHostSlots.h"

#include "ModelSlotHelpers.h"

#include "ElementRecords.h"
#include "HostRecords.h"
#include "RoofRecords.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <vector>

namespace domalsim {

namespace {

using dmconn::HostFunction;
using namespace model_slots;

using DoubleClickFunction = int32_t (*)(const int32_t* roof);

// The double-click functions the library handed over with the roofs it
// created from a construction.
QHash<int32_t, DoubleClickFunction>& DoubleClickFunctions()
{
    static QHash<int32_t, DoubleClickFunction> functions;
    return functions;
}

Element* FindRoof(int32_t handle, int32_t* story = nullptr)
{
    Element* roof = Model().FindElement(handle, story);
    return roof && Model().KindOf(handle) == 6 ? roof : nullptr;
}

Element* FindFace(int32_t handle)
{
    for (Element& face : Model().roofFaces) {
        if (face.handle == handle)
            return &face;
    }
    return nullptr;
}

QList<const Element*> FacesOf(int32_t Element::*owner, int32_t handle)
{
    QList<const Element*> faces;
    for (const Element& face : Model().roofFaces) {
        if (face.*owner == handle)
            faces.append(&face);
    }
    return faces;
}

int32_t PlaceRoof(int32_t story, const dmconn::PolygonDescriptor* request, int32_t withDialog, int32_t reference,
                  DoubleClickFunction doubleClick)
{
    Element roof;
    roof.construction = reference;
    const int32_t count = request && request->points ? request->pointCount : 0;
    for (int32_t i = 0; i < count; ++i)
        roof.outline.append(QPointF(request->points[2 * i], request->points[2 * i + 1]));
    const int32_t handle = Model().AddElement(story, dmconn::StoryRoofs, roof);
    if (handle != 0)
        DoubleClickFunctions().insert(handle, doubleClick);
    QJsonArray points;
    for (const QPointF& point : roof.outline)
        points.append(QJsonArray{point.x(), point.y()});
    Journal(263, {story, count, points, withDialog, reference, doubleClick != nullptr}, handle);
    return handle;
}

int32_t PlaceRoofAround(int32_t story, const float* point, int32_t withDialog)
{
    Journal(264, {story, point[0], point[1], withDialog}, 0);
    return 0;
}

void DeleteRoof(const int32_t* handle) { Journal(265, {*handle}, 0); }

int32_t EditRoof(int32_t handle)
{
    Journal(266, {handle}, 0);
    return 0;
}

void ReadRoof(int32_t handle, dmconn::RoofRecord* record)
{
    int32_t story = 0;
    const Element* roof = FindRoof(handle, &story);
    *record = {};
    if (roof) {
        record->story = story;
        record->roof.area = roof->area;
        record->total.area = roof->area;
        record->construction = roof->construction;
        record->textureCount = 4;
        record->roofAreaCount = int32_t(FacesOf(&Element::roof, handle).size());
    }
    Journal(268, {handle}, roof != nullptr);
}

// The outline handed out lives until it is asked again.
const dmconn::PolygonDescriptor* RoofOutline(int32_t handle)
{
    static std::vector<float> points;
    static dmconn::PolygonDescriptor descriptor{};
    const Element* roof = FindRoof(handle);
    Journal(269, {handle}, roof != nullptr);
    if (!roof)
        return nullptr;
    points.clear();
    for (const QPointF& point : roof->outline)
        points.insert(points.end(), {float(point.x()), float(point.y())});
    descriptor = {{0, 0}, int32_t(roof->outline.size()), points.data()};
    return &descriptor;
}

template<int SlotNumber, int32_t Element::*Owner>
int32_t FaceAt(int32_t owner, int32_t index)
{
    const QList<const Element*> faces = FacesOf(Owner, owner);
    const int32_t face = index >= 0 && index < faces.size() ? faces[index]->handle : 0;
    Journal(SlotNumber, {owner, index}, face);
    return face;
}

template<int SlotNumber>
int32_t Nothing(int32_t handle, int32_t index)
{
    Journal(SlotNumber, {handle, index}, 0);
    return 0;
}

// The face's area formula lives until the host ends.
void ReadFace(int32_t handle, dmconn::RoofAreaRecord* record, dmconn::RoofAreaInfoRecord* info)
{
    const Element* face = FindFace(handle);
    if (record) {
        *record = {};
        if (face)
            std::memcpy(record, face->record.constData(), std::min<std::size_t>(sizeof *record, face->record.size()));
    }
    if (info) {
        *info = {};
        if (face)
            *info = {face->roof, 0, face->room, nullptr, float(face->area), HostText(face->remark), 0};
    }
    Journal(278, {handle, record != nullptr, info != nullptr}, face != nullptr);
}

void WriteFace(int32_t handle, const dmconn::RoofAreaRecord* record)
{
    if (Element* face = FindFace(handle))
        face->record = QByteArray(reinterpret_cast<const char*>(record), sizeof *record);
    Journal(279, {handle, Hex(record)}, 0);
}

} // namespace

int32_t RoofFaceCountOfRoom(int32_t room) { return int32_t(FacesOf(&Element::room, room).size()); }

std::optional<qint64> RunRoofAction(const QString& action, const QJsonArray& args)
{
    if (action != QLatin1String("doubleClick"))
        return std::nullopt;
    const int32_t roof = args.at(0).toInt();
    const DoubleClickFunction doubleClick = DoubleClickFunctions().value(roof);
    // A roof the library did not construct shows the host's dialog.
    return doubleClick ? doubleClick(&roof) : 1;
}

void InstallRoofSlots(HostTables& tables)
{
    std::vector<HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[103] = Slot(&FaceAt<103, &Element::room>);
    model[263] = Slot(&PlaceRoof);
    model[264] = Slot(&PlaceRoofAround);
    model[265] = Slot(&DeleteRoof);
    model[266] = Slot(&EditRoof);
    model[268] = Slot(&ReadRoof);
    model[269] = Slot(&RoofOutline);
    model[273] = Slot(&Nothing<273>);
    model[274] = Slot(&FaceAt<274, &Element::roof>);
    model[275] = Slot(&Nothing<275>);
    model[278] = Slot(&ReadFace);
    model[279] = Slot(&WriteFace);
    model[280] = Slot(&Nothing<280>);
}

} // namespace domalsim
