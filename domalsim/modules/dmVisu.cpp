// Stand-in for the host's area-object module: its area objects and classes
// are the running stand-in host's (its exported DomalSimVisu* functions),
// which journals each call. The library binds these 14 functions by name.
#include "Object3DRecords.h"

#include <dlfcn.h>

namespace {

using namespace dmconn;

// Searches the symbols the running process offers globally, anew on each call, and gives null when
// none has the name. The cast is unchecked, so the Function type a caller spells out must match
// the host function's real signature; a wrong one still compiles.
template<class Function>
Function HostFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

using Point = const TexturedPoint*;
using Corners = int32_t (*)(int32_t, int32_t, const TexturedPoint* const*, int32_t, int32_t, const MaterialRecord*,
                            const char*);

} // namespace

// C linkage keeps the names unmangled, which a lookup by plain name needs, and default visibility
// exports them even when the module is built with hidden symbols.
#define EXPORT extern "C" __attribute__((visibility("default")))

// Without the host function the answer is 0 and neither value nor result is written, so a caller
// must check the return value before reading them.
EXPORT int32_t dqEndAreaObj(int32_t area, int32_t* value, AreaObjectEndResult* result)
{
    const auto end = HostFunction<int32_t (*)(int32_t, int32_t*, AreaObjectEndResult*)>("DomalSimVisuEnd");
    return end ? end(area, value, result) : 0;
}

// Triangles and quads share one host function: the corners go into a local array and the count,
// here 3, tells how many there are. The array ends with this call, so its address must not be
// kept.
EXPORT int32_t dqAreaObjAddTri(int32_t area, int32_t context, Point p0, Point p1, Point p2, int32_t flags,
                               const MaterialRecord* material, const char* texture)
{
    const Point points[] = {p0, p1, p2};
    const auto add = HostFunction<Corners>("DomalSimVisuAddCorners");
    return add ? add(area, context, points, 3, flags, material, texture) : 0;
}

EXPORT int32_t dqBeginAreaObj(float epsilon, float sharpAngle, int32_t* area)
{
    const auto begin = HostFunction<int32_t (*)(float, float, int32_t*)>("DomalSimVisuBegin");
    return begin ? begin(epsilon, sharpAngle, area) : 0;
}

// Takes the triangle's path with a count of 4, which has to agree with the array's length because
// the host function gets no other size.
EXPORT int32_t dqAreaObjAddQuad(int32_t area, int32_t context, Point p0, Point p1, Point p2, Point p3, int32_t flags,
                                const MaterialRecord* material, const char* texture)
{
    const Point points[] = {p0, p1, p2, p3};
    const auto add = HostFunction<Corners>("DomalSimVisuAddCorners");
    return add ? add(area, context, points, 4, flags, material, texture) : 0;
}

// A polygon goes through as one descriptor, with sharpEdges and snap as separate arguments in
// place of the flags of triangles and quads.
EXPORT int32_t dqAreaObjAddPolExt(int32_t area, int32_t context, const AreaPolygonDescriptor* polygon,
                                  int32_t sharpEdges, int32_t snap, const MaterialRecord* material,
                                  const char* texture)
{
    const auto add = HostFunction<int32_t (*)(int32_t, int32_t, const AreaPolygonDescriptor*, int32_t, int32_t,
                                              const MaterialRecord*, const char*)>("DomalSimVisuAddPolygon");
    return add ? add(area, context, polygon, sharpEdges, snap, material, texture) : 0;
}

// Gives two results, the returned text and the one put in url. With no host function the return is
// null and url keeps what it held.
EXPORT const char* dqGetObjURL(const HostGeometry* geometry, int32_t number, const char* language, const char** url)
{
    const auto get = HostFunction<const char* (*)(const HostGeometry*, int32_t, const char*, const char**)>(
        "DomalSimVisuUrl");
    return get ? get(geometry, number, language, url) : nullptr;
}

// The host keeps its texts; nothing to free.
EXPORT void dqFreeGotURL(const char** url) { *url = nullptr; }

EXPORT int32_t dqGetSubObName(const HostGeometry* geometry, int32_t index, const char* language, const char** name)
{
    const auto get = HostFunction<int32_t (*)(const HostGeometry*, int32_t, const char*, const char**)>(
        "DomalSimVisuSubObjectName");
    return get ? get(geometry, index, language, name) : 0;
}

EXPORT void dqFreeGotSubName(const char** name) { *name = nullptr; }

// There is no return value to tell a failure by: when the host function isn't found, count stays
// as it was, so a caller should set it beforehand.
EXPORT void dqGetSubObCnt(const HostGeometry* geometry, int32_t* count)
{
    if (const auto get = HostFunction<void (*)(const HostGeometry*, int32_t*)>("DomalSimVisuSubObjectCount"))
        get(geometry, count);
}

EXPORT int32_t dqSetSubObName(const HostGeometry* geometry, int32_t index, const char* language, const char* name)
{
    const auto set = HostFunction<int32_t (*)(const HostGeometry*, int32_t, const char*, const char*)>(
        "DomalSimVisuSetSubObjectName");
    return set ? set(geometry, index, language, name) : 0;
}

// As with dqGetSubObCnt, index stays unchanged when the host function isn't found, and nothing
// reports it.
EXPORT void dqAreaObjEndSubObj(int32_t area, int32_t* index)
{
    if (const auto end = HostFunction<void (*)(int32_t, int32_t*)>("DomalSimVisuEndSubObject"))
        end(area, index);
}

EXPORT int32_t dqGetSubObUsedMatsAndTexs(const HostGeometry* geometry, int32_t index, int32_t* materials,
                                         int32_t* textures)
{
    const auto used =
        HostFunction<int32_t (*)(const HostGeometry*, int32_t, int32_t*, int32_t*)>("DomalSimVisuUsed");
    return used ? used(geometry, index, materials, textures) : 0;
}

EXPORT int32_t dqAreaObjAddLamp(int32_t area, const float* position, const float* colour)
{
    const auto add = HostFunction<int32_t (*)(int32_t, const float*, const float*)>("DomalSimVisuAddLamp");
    return add ? add(area, position, colour) : 0;
}
