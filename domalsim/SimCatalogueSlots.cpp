// The stand-in host's type catalogues (HostModelCallbacks 108/109 walls,
// 155/156 chimneys, 164/165 supports, 207-209 windows), terrain heights
// (304, 305) and the global terrain's height points (302, lent until the
// library gives them back), from the fixture's "catalog".
#include "SimHostSlots.h"

#include "ModelSlotHelpers.h"
#include "SimHost.h"

#include <cstring>

namespace domalsim {

namespace {

using dmconn::HostFunction;
using namespace model_slots;

// Read access to the current model's catalogue; SetTerrainHeight writes through Model() instead,
// as this reference is const.
const TypeCatalog& Catalog() { return Model().catalog; }

// The member pointer chooses the list, so walls, chimneys and supports share one body. Valid
// indices for the matching Name slot run from 0 to this count less one.
template<int Slot, QStringList TypeCatalog::*List>
void Count(int32_t* count)
{
    *count = int32_t((Catalog().*List).size());
    Journal(Slot, {}, *count);
}

// A name by index from 0; none for an index the host does not know.
template<int Slot, QStringList TypeCatalog::*List>
const char* Name(int32_t index)
{
    const QStringList& names = Catalog().*List;
    const char* name = index >= 0 && index < names.size() ? HostText(names[index]) : nullptr;
    Journal(Slot, {index}, name != nullptr);
    return name;
}

void WindowCounts(int32_t* available, int32_t* constructed)
{
    *available = int32_t(Catalog().windows.size());
    *constructed = Catalog().constructedWindows;
    // Only the first count reaches the journal, though both are handed out.
    Journal(207, {}, *available);
}

int32_t GeodeticPoints(int32_t* count, float** points)
{
    // Three floats make a point: 6 floats give a count of 2 and a loan of 24 bytes. Without points
    // the count is 0, the pointer null and nothing is lent.
    const QList<float>& heights = Catalog().geodeticPoints;
    *count = int32_t(heights.size() / 3);
    *points = nullptr;
    if (*count > 0) {
        *points = static_cast<float*>(LendBytes(std::size_t(heights.size()) * sizeof(float)));
        std::memcpy(*points, heights.constData(), std::size_t(heights.size()) * sizeof(float));
    }
    Journal(302, {}, *count > 0);
    return *count > 0;
}

float TerrainHeight(const float* point)
{
    // The terrain is flat here: the point is journaled but doesn't affect the height.
    Journal(304, {point[0], point[1]}, 0);
    return float(Catalog().terrainHeight);
}

int32_t SetTerrainHeight(const float* request)
{
    // The third value becomes the one height for the whole terrain. After a request of (1, 2, 5),
    // TerrainHeight answers 5 for every point.
    Model().catalog.terrainHeight = request[2];
    Journal(305, {request[0], request[1], request[2]}, 1);
    return 1;
}

} // namespace

void InstallCatalogueSlots(HostTables& tables)
{
    // The vector must already reach past 305, as indexing doesn't grow it.
    std::vector<HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[108] = Slot(&Count<108, &TypeCatalog::walls>);
    model[109] = Slot(&Name<109, &TypeCatalog::walls>);
    model[155] = Slot(&Count<155, &TypeCatalog::chimneys>);
    model[156] = Slot(&Name<156, &TypeCatalog::chimneys>);
    model[164] = Slot(&Count<164, &TypeCatalog::supports>);
    model[165] = Slot(&Name<165, &TypeCatalog::supports>);
    model[207] = Slot(&WindowCounts);
    model[208] = Slot(&Name<208, &TypeCatalog::windows>);
    model[302] = Slot(&GeodeticPoints);
    model[304] = Slot(&TerrainHeight);
    model[305] = Slot(&SetTerrainHeight);
}

} // namespace domalsim
