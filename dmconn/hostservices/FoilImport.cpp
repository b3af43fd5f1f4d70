#include "FoilImport.h"

#include "CLabel.h"
#include "CLine.h"
#include "CPolygon2D.h"
#include "GraphicElementTable.h"
#include "HostModuleBinding.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {

constexpr uint32_t kFoilModuleString = 14;

ModuleFunction g_reset = nullptr;
ModuleFunction g_getLabels = nullptr;
ModuleFunction g_getLines = nullptr;
ModuleFunction g_getInfo = nullptr;
ModuleFunction g_initFile = nullptr;
ModuleFunction g_initFileDirect = nullptr;
HostModule g_module;

const ModuleFunctionSlot kFunctions[] = {
    {"ImportReset", &g_reset},
    {"ImportGetLabels", &g_getLabels},
    {"ImportGetLines", &g_getLines},
    {"ImportGetInfo", &g_getInfo},
    {"ImportInitFile", &g_initFile},
    {"ImportInitFileDirect", &g_initFileDirect},
};

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

// An array of count elements for the module to fill; null when the count is
// negative or the memory is not there. An empty array is one element long,
// so that the module always gets an address.
template<class T>
std::unique_ptr<T[], FreeDeleter> ModuleArray(int32_t count)
{
    if (count < 0)
        return nullptr;
    return std::unique_ptr<T[], FreeDeleter>(static_cast<T*>(std::calloc(std::size_t(std::max(count, 1)), sizeof(T))));
}

// The drawing as the module reported it; every index is checked against
// the arrays before it is used.
struct FoilDrawing {
    const float* coordinates;
    int32_t coordinateCount;
    const int32_t* indexes;
    int32_t indexCount;

    // The point at an index position; false when the position or its offset
    // lies outside the arrays.
    bool Point(int32_t position, float* x, float* y) const
    {
        if (position < 0 || position >= indexCount)
            return false;
        const int32_t offset = indexes[position];
        if (offset < 0 || offset >= coordinateCount - 1)
            return false;
        *x = coordinates[offset];
        *y = coordinates[offset + 1];
        return true;
    }

    // The points of a line record, its last one included; false for a record
    // whose last position is not above its first or whose points are not all
    // in the arrays.
    bool Points(const FoilLineRecord& line, std::vector<float>* pairs) const
    {
        pairs->clear();
        if (line.first < 0 || line.last <= line.first || line.last >= indexCount)
            return false;
        for (int32_t position = line.first; position <= line.last; ++position) {
            float x = 0, y = 0;
            if (!Point(position, &x, &y))
                return false;
            pairs->push_back(x);
            pairs->push_back(y);
        }
        return true;
    }
};

class BoundsBuilder {
public:
    void Add(float x, float y)
    {
        if (!m_any) {
            m_bounds = {x, y, x, y};
            m_any = true;
            return;
        }
        m_bounds.minX = std::min(m_bounds.minX, x);
        m_bounds.minY = std::min(m_bounds.minY, y);
        m_bounds.maxX = std::max(m_bounds.maxX, x);
        m_bounds.maxY = std::max(m_bounds.maxY, y);
    }
    const FoilBounds& Bounds() const { return m_bounds; }

private:
    FoilBounds m_bounds;
    bool m_any = false;
};

// A record of two positions is a line; a longer one a polygon of all its
// points but the last, which only tells whether it is closed (it repeats the
// first).
Ref<CGraphics2DElement> ElementOfLine(int32_t index, int32_t connection, int32_t layer, uint32_t colour,
                                      const std::vector<float>& pairs, BoundsBuilder& bounds)
{
    const int32_t taken = int32_t(pairs.size() / 2) - (pairs.size() == 4 ? 0 : 1);
    for (int32_t i = 0; i < taken; ++i)
        bounds.Add(pairs[std::size_t(2 * i)], pairs[std::size_t(2 * i + 1)]);
    if (pairs.size() == 4) {
        Ref<CLine> line(new CLine);
        line->InitFromImport(index, connection, layer, colour, pairs[0], pairs[1], pairs[2], pairs[3]);
        return line;
    }
    const std::size_t lastPair = pairs.size() - 2;
    const bool closed = pairs[0] == pairs[lastPair] && pairs[1] == pairs[lastPair + 1];
    Ref<CPolygon2D> polygon(new CPolygon2D);
    polygon->InitFromImport(index, connection, layer, colour, taken, pairs.data(), closed);
    return polygon;
}

void AddLines(CGraphics2DCollection& elements, const FoilDrawing& drawing, const FoilLineRecord* lines,
              int32_t lineCount, int32_t connection, int32_t layer, BoundsBuilder& bounds)
{
    std::vector<std::vector<float>> points;
    std::vector<uint32_t> colours;
    for (int32_t i = 0; i < lineCount; ++i) {
        std::vector<float> pairs;
        if (!drawing.Points(lines[i], &pairs))
            continue;
        points.push_back(std::move(pairs));
        colours.push_back(lines[i].colour);
    }
    std::vector<int32_t> indexes;
    if (points.empty() || !ElementTable().AllocMany(connection, int32_t(points.size()), &indexes))
        return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Ref<CGraphics2DElement> element =
            ElementOfLine(indexes[i], connection, layer, colours[i], points[i], bounds);
        elements.AddElement(element.Get());
    }
}

// A label's text ends at its record's text field at the latest.
void AddLabels(CGraphics2DCollection& elements, const FoilLabelRecord* labels, int32_t labelCount,
               int32_t connection, int32_t layer)
{
    for (int32_t i = 0; labels && i < labelCount; ++i) {
        const FoilLabelRecord& record = labels[i];
        char text[FoilLabelRecord::kTextSize + 1] = {};
        std::memcpy(text, record.text, strnlen(record.text, FoilLabelRecord::kTextSize));
        Ref<CLabel> label(new CLabel);
        const int32_t index = ElementTable().Alloc(connection, label.Get());
        if (index == kNoElement)
            continue;
        label->InitFromImport(index, connection, layer, record.colour, record.left, record.top, record.width,
                              record.height, text);
        elements.AddElement(label.Get());
    }
}

} // namespace

FoilImportResult ImportFoil(int32_t connection, int32_t layer, bool withDialog, int32_t filter,
                            std::array<char, kFoilFileNameSize>& fileName)
{
    FoilImportResult result;
    if (!BindHostModuleByString(g_module, kFoilModuleString, kFunctions))
        return result;
    result.boundsWritten = true;
    fileName.back() = '\0';
    const int32_t read = withDialog
                             ? Bound<int32_t (*)(char*, int32_t)>(g_initFile)(fileName.data(), kFoilFileNameSize)
                             : Bound<int32_t (*)(const char*, int32_t)>(g_initFileDirect)(fileName.data(), filter);
    fileName.back() = '\0';
    if (read == 0)
        return result;

    FoilInfo info{};
    Bound<void (*)(FoilInfo*)>(g_getInfo)(&info);
    const auto coordinates = ModuleArray<float>(info.coordinateCount);
    const auto indexes = ModuleArray<int32_t>(info.indexCount);
    const auto lines = ModuleArray<FoilLineRecord>(info.lineCount);
    BoundsBuilder bounds;
    if (coordinates && indexes && lines &&
        Bound<int32_t (*)(float*, int32_t*, FoilLineRecord*)>(g_getLines)(coordinates.get(), indexes.get(),
                                                                           lines.get()) != 0) {
        Ref<CGraphics2DCollection> elements(new CGraphics2DCollection);
        elements->SetOwner(0, 0);
        elements->SetKeepElements(true);
        const FoilDrawing drawing{coordinates.get(), info.coordinateCount, indexes.get(), info.indexCount};
        AddLines(*elements, drawing, lines.get(), info.lineCount, connection, layer, bounds);
        if (info.labelCount > 0) {
            FoilLabelRecord* labels = nullptr;
            Bound<void (*)(FoilLabelRecord**)>(g_getLabels)(&labels);
            AddLabels(*elements, labels, info.labelCount, connection, layer);
        }
        result.elements = elements;
    }
    Bound<void (*)()>(g_reset)();
    result.bounds = bounds.Bounds();
    return result;
}

} // namespace dmconn
