// The area objects of the stand-in's area-object module: the module finds
// these functions in the running program by name and forwards its calls,
// which are journaled as {"module":"dmVisu","function":...}. An area object
// counts its faces, sub-objects, the textures its faces named and the
// materials; its end result carries its handle, from which the host makes
// the class. A class answers its sub-object names, its URLs ("XX" only)
// and which textures and materials its sub-object 0 uses (all of them).
#include "SimHost.h"
#include "HostTextCodec.h"
#include "SlotJournal.h"
#include "World3D.h"

#include <QImageReader>
#include <QJsonArray>

#include <cstring>

namespace {

using namespace dmconn;
using domalsim::CurrentWorld;
using domalsim::SimHost;

void Journal(const char* function, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Module("dmVisu", function, arguments, result);
}


// The record's bytes as they lie in memory, two hex digits each, so the journal shows the whole
// material without naming its members. The pointer must not be null.
QString Hex(const MaterialRecord* material)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(material), sizeof *material).toHex());
}

// Each point becomes [x, y, z, u, v]; the array holds pointers to points, not the points
// themselves.
QJsonArray Points(const TexturedPoint* const* points, int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(QJsonArray{points[i]->x, points[i]->y, points[i]->z, points[i]->u, points[i]->v});
    return array;
}

// A face of an area object: counted, its texture and material remembered.
int32_t AddFace(int32_t area, const MaterialRecord* material, const char* texture)
{
    auto found = CurrentWorld().areaObjects.find(area);
    if (found == CurrentWorld().areaObjects.end())
        return 0;
    // An unknown area has already returned 0 with nothing counted. Three faces with textures "a",
    // "a" and a blank name give faces 3, textures 1 and materials 3, since a texture is kept once
    // by its trimmed name.
    ++found->faces;
    const QString name = domalsim::DecodeHostText(texture).trimmed();
    if (!name.isEmpty() && !found->textures.contains(name))
        found->textures.append(name);
    // Materials are counted once for every face, even when two faces carry equal records.
    // DomalSimVisuUsed later writes as many entries as a class has materials, so this count isn't
    // one of distinct materials.
    ++found->materials;
    static_cast<void>(material);
    return 1;
}

} // namespace

extern "C" {

// Opens an area object under the next free handle of the world. The calls that add faces, lamps
// and sub-objects look it up by that handle, so this has to come first.
__attribute__((visibility("default"))) int32_t DomalSimVisuBegin(float epsilon, float sharpAngle, int32_t* area)
{
    domalsim::AreaObject object;
    object.handle = CurrentWorld().nextHandle++;
    CurrentWorld().areaObjects.insert(object.handle, object);
    *area = object.handle;
    Journal("dqBeginAreaObj", {epsilon, sharpAngle}, object.handle);
    return 1;
}

// Adds a triangle or a quad, told apart by the count alone: 3 is journaled as a triangle and any
// other number as a quad. The points array must hold count pointers. A call for an unknown area is
// journaled too, with result 0.
__attribute__((visibility("default"))) int32_t DomalSimVisuAddCorners(int32_t area, int32_t context,
                                                                   const TexturedPoint* const* points, int32_t count,
                                                                   int32_t flags, const MaterialRecord* material,
                                                                   const char* texture)
{
    const int32_t result = AddFace(area, material, texture);
    Journal(count == 3 ? "dqAreaObjAddTri" : "dqAreaObjAddQuad",
            {area, context, Points(points, count), flags, Hex(material), domalsim::DecodeHostText(texture)}, result);
    return result;
}

__attribute__((visibility("default"))) int32_t DomalSimVisuAddPolygon(int32_t area, int32_t context,
                                                                   const AreaPolygonDescriptor* polygon,
                                                                   int32_t sharpEdges, int32_t snap,
                                                                   const MaterialRecord* material,
                                                                   const char* texture)
{
    // The two arrays run side by side: counts[c] is the number of points in contours[c]. A square
    // with a triangular hole gives counts [4, 3]. The contours go to the journal alone; the area
    // object just counts one more face.
    QJsonArray counts;
    QJsonArray contours;
    for (int32_t c = 0; c < polygon->contourCount; ++c) {
        counts.append(polygon->pointCounts[c]);
        QJsonArray points;
        for (int32_t p = 0; p < polygon->pointCounts[c]; ++p) {
            const TexturedPoint& point = polygon->contours[c][p];
            points.append(QJsonArray{point.x, point.y, point.z, point.u, point.v});
        }
        contours.append(points);
    }
    const int32_t result = AddFace(area, material, texture);
    // The picture a face names, as big as its file is now (the program
    // deletes its textures once they are in): nothing for none or no file.
    QJsonArray pictureSize;
    const QString picture = domalsim::DecodeHostText(texture);
    // QImageReader gives an invalid size when it can't read the picture, which leaves the array
    // empty and keeps the journal entry the same length.
    if (const QSize size = picture.isEmpty() ? QSize() : QImageReader(picture).size(); size.isValid())
        pictureSize = {size.width(), size.height()};
    Journal("dqAreaObjAddPolExt",
            {area, context, counts, contours, sharpEdges, snap, Hex(material), domalsim::DecodeHostText(texture), pictureSize}, result);
    return result;
}

__attribute__((visibility("default"))) int32_t DomalSimVisuAddLamp(int32_t area, const float* position,
                                                                const float* colour)
{
    // A lamp changes nothing in the area object. It is checked against the known handles and
    // journaled, with three floats read from position and three from colour.
    const bool known = CurrentWorld().areaObjects.contains(area);
    Journal("dqAreaObjAddLamp",
            {area, QJsonArray{position[0], position[1], position[2]}, QJsonArray{colour[0], colour[1], colour[2]}},
            known ? 1 : 0);
    return known ? 1 : 0;
}

__attribute__((visibility("default"))) void DomalSimVisuEndSubObject(int32_t area, int32_t* index)
{
    // The index handed out is the count before it is raised, so sub-objects are numbered in the
    // order they end. With no return value, -1 in the index is the caller's sign that the area is
    // unknown.
    auto found = CurrentWorld().areaObjects.find(area);
    *index = found == CurrentWorld().areaObjects.end() ? -1 : found->subObjects++;
    Journal("dqAreaObjEndSubObj", {area}, *index);
}

__attribute__((visibility("default"))) int32_t DomalSimVisuEnd(int32_t area, int32_t* value,
                                                            AreaObjectEndResult* endResult)
{
    // The area object stays in the world after its end, so its counts can still be looked up by
    // handle. An unknown area also gets its handle written to both outputs; the return value of 0
    // is what tells it apart.
    const bool known = CurrentWorld().areaObjects.contains(area);
    *value = area;
    // The result is cleared first, so that the bytes after the handle are zero and don't carry
    // over what the caller had there.
    std::memset(endResult, 0, sizeof *endResult);
    std::memcpy(endResult->bytes, &area, sizeof area);
    Journal("dqEndAreaObj", {area}, known ? 1 : 0);
    return known ? 1 : 0;
}

__attribute__((visibility("default"))) void DomalSimVisuSubObjectCount(const HostGeometry* geometry, int32_t* count)
{
    // A known class has at least one sub-object, even when none is named: no names give 1, three
    // names give 3. An unknown geometry gives 0.
    const domalsim::WorldConstructor* constructor = CurrentWorld().ConstructorOfGeometry(geometry);
    *count = constructor ? std::max<int32_t>(1, int32_t(constructor->subObjectNames.size())) : 0;
    Journal("dqGetSubObCnt", {}, *count);
}

__attribute__((visibility("default"))) int32_t DomalSimVisuSubObjectName(const HostGeometry* geometry, int32_t index,
                                                                      const char* language, const char** name)
{
    const domalsim::WorldConstructor* constructor = CurrentWorld().ConstructorOfGeometry(geometry);
    const QByteArray* found = nullptr;
    // The index is checked before the lookup because the result is dereferenced at once. The name
    // handed out is lent from the class's own bytes, so it must not be freed and may go stale when
    // DomalSimVisuSetSubObjectName replaces it.
    if (constructor && constructor->subObjectNames.contains(index))
        found = &*constructor->subObjectNames.constFind(index);
    const bool known = found != nullptr;
    *name = known ? found->constData() : nullptr;
    // The language has no part in the choice of the name; it is only recorded here.
    Journal("dqGetSubObName", {index, domalsim::DecodeHostText(language)}, known ? 1 : 0);
    return known ? 1 : 0;
}

__attribute__((visibility("default"))) int32_t DomalSimVisuSetSubObjectName(const HostGeometry* geometry,
                                                                         int32_t index, const char* language,
                                                                         const char* name)
{
    domalsim::WorldConstructor* constructor = CurrentWorld().ConstructorOfGeometry(geometry);
    // The name is copied, so the caller keeps its own buffer, and a null name is stored as an
    // empty one. An existing name at the index is replaced, and a new index can raise what
    // DomalSimVisuSubObjectCount reports.
    if (constructor)
        constructor->subObjectNames[index] = QByteArray(name ? name : "");
    Journal("dqSetSubObName", {index, domalsim::DecodeHostText(language), domalsim::DecodeHostText(name)}, constructor ? 1 : 0);
    return constructor ? 1 : 0;
}

__attribute__((visibility("default"))) const char* DomalSimVisuUrl(const HostGeometry* geometry, int32_t number,
                                                                const char* language, const char** url)
{
    // The URL is the class's own name, given just for the exact language "XX"; any other language,
    // null included, gives null. The same pointer goes out through url and as the return value,
    // lent from the class. The number doesn't affect the answer.
    const domalsim::WorldConstructor* constructor = CurrentWorld().ConstructorOfGeometry(geometry);
    *url = constructor && QByteArray(language) == "XX" ? constructor->name.constData() : nullptr;
    Journal("dqGetObjURL", {number, domalsim::DecodeHostText(language)}, *url ? 1 : 0);
    return *url;
}

__attribute__((visibility("default"))) int32_t DomalSimVisuUsed(const HostGeometry* geometry, int32_t index,
                                                             int32_t* materials, int32_t* textures)
{
    const domalsim::WorldConstructor* constructor = CurrentWorld().ConstructorOfGeometry(geometry);
    // An unknown geometry returns before the arrays are touched and before the journal is written,
    // unlike the calls above.
    if (!constructor)
        return 0;
    // The caller's arrays must have room for the class's material count and its geometry's texture
    // count; a null array is left out. For a class with two materials, index 0 writes 1, 1 and
    // index 1 writes 0, 0.
    for (int32_t i = 0; materials && i < constructor->materials; ++i)
        materials[i] = index == 0 ? 1 : 0;
    for (int32_t i = 0; textures && i < constructor->geometry->textureCount; ++i)
        textures[i] = index == 0 ? 1 : 0;
    Journal("dqGetSubObUsedMatsAndTexs", {index}, 1);
    return 1;
}
}
