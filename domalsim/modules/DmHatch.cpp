// Stand-in for the host's hatch module. It knows the hatches of the running
// stand-in host (its exported DomalSimHatchText, DomalSimHatchId and
// DomalSimHatchEntry). The library binds these functions by name. Every hatch is
// parallel lines kHatchSpacing plan units apart, turned 45 degrees from the
// angle the library gives.
#include "HatchModuleEntries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dlfcn.h>

namespace {

struct HatchGuid {
    uint8_t bytes[16];
};

template<class Function>
Function HostFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// The ids that got a handle, in that order from 1; 0 is no hatch.
std::vector<HatchGuid>& Handles()
{
    static std::vector<HatchGuid> handles;
    return handles;
}

constexpr double kHatchSpacing = 0.5;
constexpr double kHatchTurnDegrees = 45.0;
constexpr int32_t kMostPoints = 1 << 20;

// The hatch lines inside a polygon (even-odd), as pairs of plan points.
std::vector<float> FillLines(const float* points, int32_t count, double angleDegrees)
{
    std::vector<float> lines;
    if (!points || count < 3 || count > kMostPoints)
        return lines;
    const double turn = (angleDegrees + kHatchTurnDegrees) * M_PI / 180.0;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    // In the turned frame the lines are horizontal.
    std::vector<double> u(std::size_t(count) * 2);
    double low = 1e300;
    double high = -1e300;
    for (int32_t i = 0; i < count; ++i) {
        const double x = points[2 * i];
        const double y = points[2 * i + 1];
        u[2 * std::size_t(i)] = x * c + y * s;
        u[2 * std::size_t(i) + 1] = -x * s + y * c;
        low = std::min(low, u[2 * std::size_t(i) + 1]);
        high = std::max(high, u[2 * std::size_t(i) + 1]);
    }
    for (double v = std::ceil(low / kHatchSpacing) * kHatchSpacing; v <= high; v += kHatchSpacing) {
        std::vector<double> crossings;
        for (int32_t i = 0; i < count; ++i) {
            const std::size_t a = std::size_t(i) * 2;
            const std::size_t b = std::size_t((i + 1) % count) * 2;
            const double v1 = u[a + 1];
            const double v2 = u[b + 1];
            if ((v1 <= v && v < v2) || (v2 <= v && v < v1))
                crossings.push_back(u[a] + (v - v1) / (v2 - v1) * (u[b] - u[a]));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            for (double along : {crossings[k], crossings[k + 1]}) {
                lines.push_back(float(along * c - v * s));
                lines.push_back(float(along * s + v * c));
            }
        }
    }
    return lines;
}

} // namespace

extern "C" {
// The hatch lines of a polygon: line points in pairs, to be given back to
// DmHatchFreeData; 0 is success.
__attribute__((visibility("default"))) int32_t DmHatchGetPolygonFillLines(uint32_t hatch, const float* points,
                                                                         int32_t count, float angleDegrees,
                                                                         float** lines, int32_t* lineCount)
{
    if (!lines || !lineCount || hatch == 0)
        return 1;
    const std::vector<float> found = FillLines(points, count, angleDegrees);
    *lines = new float[found.size() + 1];
    std::copy(found.begin(), found.end(), *lines);
    *lineCount = int32_t(found.size() / 2);
    return 0;
}

__attribute__((visibility("default"))) void DmHatchFreeData(float** lines)
{
    if (!lines)
        return;
    delete[] *lines;
    *lines = nullptr;
}

// Every hatch of the stand-in fills (style 0).
__attribute__((visibility("default"))) int32_t DmHatchHatchStyleFromHatchID(HatchGuid, uint32_t* style)
{
    if (!style)
        return 1;
    *style = 0;
    return 0;
}

// Draws the hatch lines with a solid pen of the info's colour.
__attribute__((visibility("default"))) int32_t DmHatchFillPolygon(uint32_t hatch, const float* points, int32_t count,
                                                                 const dmconn::HatchDrawInfo* info)
{
    if (!info || !info->canvas || !info->view || hatch == 0)
        return 1;
    const std::vector<float> lines = FillLines(points, count, info->angleDegrees);
    const dmconn::ViewTransform& view = *info->view;
    std::vector<dmconn::DevicePoint> device;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        device.push_back({int32_t(lines[i] * view.scaleX + view.offsetX + 0.5f),
                          int32_t(lines[i + 1] * view.scaleY + view.offsetY + 0.5f)});
    const std::vector<uint32_t> counts(device.size() / 2, 2);
    dmconn::Canvas& canvas = *info->canvas;
    const dmconn::CanvasObject pen = canvas.CreatePen(dmconn::pen_style::kSolid, 1, info->colour);
    const dmconn::CanvasObject old = canvas.SelectObject(pen);
    canvas.PolyPolyline(device.data(), counts.data(), int(counts.size()));
    canvas.SelectObject(old);
    canvas.DeleteObject(pen);
    return 0;
}

// The hatches the program lists (DomalSimHatchEntry by index until it
// answers false): names, groups and ids in arrays of the module's own.
__attribute__((visibility("default"))) int32_t DmHatchGetHatchInfos(int32_t* count, char*** names, char*** groups,
                                                                  HatchGuid** ids)
{
    *count = 0;
    *names = nullptr;
    *groups = nullptr;
    *ids = nullptr;
    const auto entry = HostFunction<bool (*)(int32_t, const char**, const char**, uint8_t*)>("DomalSimHatchEntry");
    std::vector<char*> nameList;
    std::vector<char*> groupList;
    std::vector<HatchGuid> idList;
    const char* name = nullptr;
    const char* group = nullptr;
    HatchGuid id{};
    while (entry && entry(int32_t(idList.size()), &name, &group, id.bytes)) {
        nameList.push_back(name ? strdup(name) : nullptr);
        groupList.push_back(group ? strdup(group) : nullptr);
        idList.push_back(id);
    }
    if (idList.empty())
        return 0;
    *count = int32_t(idList.size());
    *names = static_cast<char**>(std::malloc(sizeof(char*) * nameList.size()));
    *groups = static_cast<char**>(std::malloc(sizeof(char*) * groupList.size()));
    *ids = static_cast<HatchGuid*>(std::malloc(sizeof(HatchGuid) * idList.size()));
    std::memcpy(*names, nameList.data(), sizeof(char*) * nameList.size());
    std::memcpy(*groups, groupList.data(), sizeof(char*) * groupList.size());
    std::memcpy(*ids, idList.data(), sizeof(HatchGuid) * idList.size());
    return 0;
}

__attribute__((visibility("default"))) void DmHatchFreeHatchInfos(int32_t* count, char*** names, char*** groups,
                                                                HatchGuid** ids)
{
    for (int32_t i = 0; i < *count; ++i) {
        std::free((*names)[i]);
        std::free((*groups)[i]);
    }
    std::free(*names);
    std::free(*groups);
    std::free(*ids);
    *count = 0;
    *names = nullptr;
    *groups = nullptr;
    *ids = nullptr;
}

// The text of a hatch id, owned by the module; null for an unknown id.
__attribute__((visibility("default"))) const char* DmHatchGUIDToString(HatchGuid id)
{
    const auto text = HostFunction<const char* (*)(const uint8_t*)>("DomalSimHatchText");
    return text ? text(id.bytes) : nullptr;
}

// The id of a hatch text; the null id for an unknown text.
__attribute__((visibility("default"))) HatchGuid DmHatchStringToGUID(const char* text)
{
    HatchGuid id{};
    if (const auto find = HostFunction<bool (*)(const char*, uint8_t*)>("DomalSimHatchId"))
        find(text, id.bytes);
    return id;
}

// The handle of an id, a new one for an id not seen before; 0 is success,
// as the module's callers read it.
__attribute__((visibility("default"))) int32_t DmHatchHandleFromHatchID(const HatchGuid* id, uint32_t* handle)
{
    if (!id || !handle)
        return 1;
    std::vector<HatchGuid>& handles = Handles();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        if (std::memcmp(handles[i].bytes, id->bytes, sizeof id->bytes) == 0) {
            *handle = uint32_t(i + 1);
            return 0;
        }
    }
    handles.push_back(*id);
    *handle = uint32_t(handles.size());
    return 0;
}

// The null id for handle 0 or an unknown handle.
__attribute__((visibility("default"))) int32_t DmHatchHatchIDFromHandle(uint32_t handle, HatchGuid* id)
{
    if (!id)
        return 0;
    *id = HatchGuid{};
    if (handle == 0 || handle > Handles().size())
        return 0;
    *id = Handles()[handle - 1];
    return 1;
}
}
