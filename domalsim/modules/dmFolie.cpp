// Stand-in for the host's foil module. It reads no file itself: the
// program that loaded it serves the drawing of a file name
// (DomalSimFoilOpen), and the module hands it out as the six functions the
// library binds by name.
#include "FoilDrawing.h"

#include <cstring>
#include <vector>

#include <dlfcn.h>

namespace {

using dmconn::FoilInfo;
using dmconn::FoilLabelRecord;
using dmconn::FoilLineRecord;

// Holds meaning only while g_read is true; the getters test that flag before they use its counts
// and pointers.
domalsim::FoilDrawingView g_drawing{};
bool g_read = false;
std::vector<FoilLabelRecord> g_labels;  // the module's own array

int32_t Open(char* fileName, int32_t size, int32_t filter, int32_t withDialog)
{
    // Cleared before the lookup, so that a failed open leaves the getters with an empty result and
    // not with the previous drawing.
    g_read = false;
    const auto open = reinterpret_cast<domalsim::FoilOpenFunction>(dlsym(RTLD_DEFAULT, domalsim::kFoilOpenFunction));
    if (!open)
        return 0;
    g_drawing = {};
    g_read = open(fileName, size, filter, withDialog, &g_drawing) != 0;
    return g_read ? 1 : 0;
}

// The count is in elements, not bytes. Zero or less copies nothing, so a null array with a count
// of 0 never reaches memcpy.
template<class T>
void Copy(T* target, const T* source, int32_t count)
{
    if (count > 0)
        std::memcpy(target, source, sizeof(T) * std::size_t(count));
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void ImportReset()
{
    g_read = false;
    g_drawing = {};
    g_labels.clear();
}

// The caller gets a pointer into g_labels and must not free it. It holds until the next call of
// this function or of ImportReset, as both clear the vector.
__attribute__((visibility("default"))) void ImportGetLabels(FoilLabelRecord** labels)
{
    g_labels.clear();
    if (g_read && g_drawing.labels && g_drawing.info.labelCount > 0)
        g_labels.assign(g_drawing.labels, g_drawing.labels + g_drawing.info.labelCount);
    *labels = g_labels.empty() ? nullptr : g_labels.data();
}

// No buffer sizes are passed, so the caller must size all three arrays by the counts from
// ImportGetInfo.
__attribute__((visibility("default"))) int32_t ImportGetLines(float* coordinates, int32_t* indexes,
                                                              FoilLineRecord* lines)
{
    if (!g_read)
        return 0;
    const FoilInfo& info = g_drawing.info;
    Copy(coordinates, g_drawing.coordinates, info.coordinateCount);
    Copy(indexes, g_drawing.indexes, info.indexCount);
    Copy(lines, g_drawing.lines, info.lineCount);
    return 1;
}

__attribute__((visibility("default"))) void ImportGetInfo(FoilInfo* info) { *info = g_read ? g_drawing.info : FoilInfo{}; }

__attribute__((visibility("default"))) int32_t ImportInitFile(char* fileName, int32_t size)
{
    return Open(fileName, size, 0, 1);
}

__attribute__((visibility("default"))) int32_t ImportInitFileDirect(const char* fileName, int32_t filter)
{
    char name[dmconn::kFoilFileNameSize] = {};
    // Stops one byte short of the zeroed array, so a terminator remains even when a longer name is
    // cut.
    std::strncpy(name, fileName ? fileName : "", sizeof name - 1);
    return Open(name, int32_t(sizeof name), filter, 0);
}
}
