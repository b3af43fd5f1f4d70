// Stand-in for the host's roof component. It keeps its constructions itself:
// the contour with overhangs and kinks, the four blocks and the beyond-all-
// buildings flag per data reference (a new construction gets the next free
// reference when it is closed), a face per contour side with its eaves and
// ridge edge, the contour as the one roof polygon, and the geometry blocks of
// each dormer reference. A timber list holds the timber the running stand-in
// host gives for the data reference (its exported DomalSimDachTimber over
// the fixture's roofs). The library binds these functions by name.
#include "DachEntries.h"
#include "RoofConstructionRecords.h"
#include "RoofRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <dlfcn.h>

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {

using dmconn::RoofPolygonEntry;

// A side starts at its own point and ends at the point of the next side, so moving one point
// changes two sides.
struct Side {
    double x = 0, y = 0, overhang = 0;
    std::vector<std::pair<double, double>> kinks;  // pitch, height
};
struct RoofData {
    std::vector<Side> contour;
    // Every block has room for the largest size, 112 bytes, whatever size its entries copy. A
    // block that was never written reads as zeros.
    std::array<std::array<uint8_t, 112>, 4> blocks{};
    int32_t beyondAllBuildings = 0;
    std::vector<float> points;  // the roof polygon handed out, x, y, z
    std::vector<RoofPolygonEntry> polygons;
};
// The two thicknesses have their own entries and are not taken from the data bytes; a dormer that
// was never set reads as zeros throughout.
struct Dormer {
    std::array<uint8_t, 152> data{};
    std::array<uint8_t, 4> extension{};
    double covering = 0, construction = 0;
};

// The maps are function-local statics, so each is built at its first use. A map keeps its elements
// in place when others are added, which lets the helpers below return pointers into it.
std::map<int32_t, RoofData>& Roofs()
{
    static std::map<int32_t, RoofData> roofs;
    return roofs;
}
// Open handles and the data reference each works on (0: new, unsaved).
std::map<int32_t, int32_t>& Handles()
{
    static std::map<int32_t, int32_t> handles;
    return handles;
}
// New constructions are keyed by handle, because they have no reference until DachOcxSchliessen
// gives them one.
std::map<int32_t, RoofData>& NewConstructions()
{
    static std::map<int32_t, RoofData> open;
    return open;
}
std::map<int32_t, Dormer>& Dormers()
{
    static std::map<int32_t, Dormer> dormers;
    return dormers;
}
// A timber list handed out, by the address of its entries, until it is deleted.
struct TimberStore {
    std::vector<dmconn::TimberEntry> entries;
    std::vector<int32_t> order;
};
// The unique_ptr keeps each store at a fixed address, so the entry and order pointers handed out
// hold until the list is deleted.
std::map<const dmconn::TimberEntry*, std::unique_ptr<TimberStore>>& TimberLists()
{
    static std::map<const dmconn::TimberEntry*, std::unique_ptr<TimberStore>> lists;
    return lists;
}
// Handles start at 1, so 0 can stand for a closed handle. The first new construction saved gets
// reference 1000, the next 1001.
int32_t g_nextHandle = 1;
int32_t g_nextReference = 1000;
std::string g_error;

// Null only for a handle that is not open. A nonzero reference leads straight to the saved roof,
// so writes take effect at once and two handles on one reference share the data. A reference not
// seen before gets an empty roof here.
RoofData* DataOf(int32_t handle)
{
    const auto open = Handles().find(handle);
    if (open == Handles().end())
        return nullptr;
    if (open->second == 0)
        return &NewConstructions()[handle];
    return &Roofs()[open->second];
}
// Sides count from 1: side 1 is contour[0]. A bad handle and a bad side both leave the same error
// text. The pointer must not be kept across a change of the contour size, which can move the
// sides.
Side* SideOf(int32_t handle, int32_t side)
{
    RoofData* data = DataOf(handle);
    if (!data || side < 1 || std::size_t(side) > data->contour.size()) {
        g_error = "Neplatna strana";
        return nullptr;
    }
    return &data->contour[std::size_t(side - 1)];
}
// Kinks count from 1 within their side. A bad kink returns null without touching the error text,
// which only SideOf sets.
std::pair<double, double>* KinkOf(int32_t handle, int32_t side, int32_t kink)
{
    Side* s = SideOf(handle, side);
    if (!s || kink < 1 || std::size_t(kink) > s->kinks.size())
        return nullptr;
    return &s->kinks[std::size_t(kink - 1)];
}
// There is one face for each contour side, so face numbers and side numbers are the same; an
// unknown handle has 0 faces.
int32_t FaceCount(int32_t handle)
{
    const RoofData* data = DataOf(handle);
    return data ? int32_t(data->contour.size()) : 0;
}
bool IsFace(int32_t handle, int32_t face) { return face >= 1 && face <= FaceCount(handle); }
// The byte size alone selects the block: 40, 56 and 64 give 0, 1 and 2, and everything else gives
// 3, which the callers use for 112. Two blocks of equal size could not be told apart this way.
std::size_t BlockIndex(std::size_t size) { return size == 40 ? 0 : size == 56 ? 1 : size == 64 ? 2 : 3; }
// The caller's buffer must hold the full size; it stays untouched when the handle is not open.
int32_t ReadBlock(int32_t handle, void* block, std::size_t size)
{
    const RoofData* data = DataOf(handle);
    if (!data)
        return 0;
    std::memcpy(block, data->blocks[BlockIndex(size)].data(), size);
    return 1;
}
int32_t WriteBlock(int32_t handle, const void* block, std::size_t size)
{
    RoofData* data = DataOf(handle);
    if (!data)
        return 0;
    std::memcpy(data->blocks[BlockIndex(size)].data(), block, size);
    return 1;
}
// Edge 1 of a face is its eaves along its contour side, edge 2 its ridge
// one unit above.
int32_t EdgePoint(int32_t handle, int32_t face, int32_t edge, bool end, float* xyz)
{
    const RoofData* data = DataOf(handle);
    if (!data || !IsFace(handle, face) || edge < 1 || edge > 2)
        return 0;
    const std::size_t n = data->contour.size();
    const Side& from = data->contour[std::size_t(face - 1)];
    // The remainder closes the contour: with 4 sides, face 4 runs from contour[3] to contour[0].
    const Side& to = data->contour[std::size_t(face) % n];
    const Side& point = end ? to : from;
    xyz[0] = float(point.x);
    xyz[1] = float(point.y);
    // The ridge has the same x and y as the eaves and differs only in z, 1 instead of 0.
    xyz[2] = edge == 1 ? 0.0f : 1.0f;
    return 1;
}
// Works on a saved reference, not on a handle, so a new construction shows up here only after it
// is closed. The arrays belong to the roof and are rebuilt on every call, so the caller must not
// free them or rely on those of an earlier call for the same reference.
void RoofPolygons(int32_t reference, RoofPolygonEntry** entries, int32_t* count)
{
    *entries = nullptr;
    *count = 0;
    // Looking up with find keeps an unknown reference from creating an empty roof, as the index
    // operator would.
    const auto found = Roofs().find(reference);
    if (found == Roofs().end() || found->second.contour.empty())
        return;
    RoofData& data = found->second;
    data.points.clear();
    for (const Side& side : data.contour)
        data.points.insert(data.points.end(), {float(side.x), float(side.y), 0.0f});
    RoofPolygonEntry entry{};
    entry.count = int32_t(data.contour.size());
    // Taken only after all points are in, because inserting can move the vector's storage.
    entry.points = data.points.data();
    double covering = 0;
    // The covering is the double in bytes 8 to 15 of the 40-byte block. It is copied out because a
    // byte array need not be aligned for a double.
    std::memcpy(&covering, data.blocks[0].data() + 8, sizeof covering);
    entry.covering = float(covering);
    entry.normal[2] = 1.0f;
    entry.parentIndex = -1;
    data.polygons.assign(1, entry);
    *entries = data.polygons.data();
    *count = 1;
}
void NoPolygons(RoofPolygonEntry** entries, int32_t* count)
{
    *entries = nullptr;
    *count = 0;
}
// The host's timber of a data reference, entry by entry from 0.
std::vector<dmconn::TimberEntry> HostTimber(int32_t reference)
{
    using Entry = int32_t (*)(int32_t, int32_t, dmconn::TimberEntry*);
    const auto entry = reinterpret_cast<Entry>(dlsym(RTLD_DEFAULT, "DomalSimDachTimber"));
    std::vector<dmconn::TimberEntry> timber;
    dmconn::TimberEntry next{};
    // The number of entries read so far is the next index, and the first answer of 0 ends the
    // list. Without the host function the list is empty.
    while (entry && entry(reference, int32_t(timber.size()), &next) != 0)
        timber.push_back(next);
    return timber;
}
// Ascending by the criterion (1 name, 2 length, 3 thickness, 4 width,
// 5 number); an unknown criterion keeps the order.
bool SortsBefore(int32_t criterion, const dmconn::TimberEntry& a, const dmconn::TimberEntry& b)
{
    // Equal entries must compare false both ways, as a sort needs a strict order; the default case
    // treats all entries as equal. Criterion 3 compares the height field.
    switch (criterion) {
    case 1:
        return std::strncmp(a.kindName, b.kindName, sizeof a.kindName) < 0;
    case 2:
        return a.length < b.length;
    case 3:
        return a.height < b.height;
    case 4:
        return a.width < b.width;
    case 5:
        return a.number < b.number;
    default:
        return false;
    }
}

} // namespace

// Any reference is accepted without a check. Handles are not reused, so a closed one stays
// unknown.
EXPORTED int32_t DachOcxOeffnen(int32_t reference)
{
    const int32_t handle = g_nextHandle++;
    Handles()[handle] = reference;
    if (reference == 0)
        NewConstructions()[handle] = {};
    return handle;
}
EXPORTED int32_t DachOcxError(int32_t, char* text)
{
    // The buffer needs 2048 bytes: strncpy fills the first 2047, padding with zeros, and the last
    // is set by hand. The handle is ignored, and the text is that of the last bad side on any
    // handle.
    std::strncpy(text, g_error.c_str(), 2047);
    text[2047] = '\0';
    return 1;
}
// A new construction is saved under the next free reference.
EXPORTED int32_t DachOcxSchliessen(int32_t* handle, int32_t* reference)
{
    // Closing an unknown handle returns 0 and leaves both arguments alone.
    const auto open = Handles().find(*handle);
    if (open == Handles().end())
        return 0;
    int32_t saved = open->second;
    if (saved == 0) {
        saved = g_nextReference++;
        // The data must be copied before the entry is erased. A roof opened by its reference skips
        // this, since its edits already went into the saved data.
        Roofs()[saved] = NewConstructions()[*handle];
        NewConstructions().erase(*handle);
    }
    Handles().erase(open);
    // The reference is optional; a caller that passes null to a new construction does not learn
    // its number here.
    if (reference)
        *reference = saved;
    *handle = 0;
    return 1;
}
EXPORTED int32_t DachOcxSetzeAnzahlKonturPunkte(int32_t handle, int32_t count)
{
    RoofData* data = DataOf(handle);
    if (!data || count < 0 || count > 1000)
        return 0;
    // Must come before the points are set, because SideOf refuses sides beyond the count.
    // Shrinking drops the last sides with their kinks; growing adds sides at 0, 0 without overhang
    // or kinks.
    data->contour.resize(std::size_t(count));
    return 1;
}
EXPORTED int32_t DachOcxSetzeKonturPunkt(int32_t handle, int32_t side, double x, double y)
{
    Side* s = SideOf(handle, side);
    if (!s)
        return 0;
    s->x = x;
    s->y = y;
    return 1;
}
EXPORTED int32_t DachOcxSetzeUeberstand(int32_t handle, int32_t side, double overhang)
{
    Side* s = SideOf(handle, side);
    // The comma expression stores the value and then yields 1; the setters and getters below use
    // the same form.
    return s ? (s->overhang = overhang, 1) : 0;
}
EXPORTED int32_t DachOcxSetzeAnzahlKnicke(int32_t handle, int32_t side, int32_t count)
{
    Side* s = SideOf(handle, side);
    if (!s || count < 0 || count > 10)
        return 0;
    // Sets how many kinks the side has, from 0 to 10, and must precede setting their pitch or
    // height. Added kinks start with both at 0.
    s->kinks.resize(std::size_t(count));
    return 1;
}
EXPORTED int32_t DachOcxSetzeKnickNeigung(int32_t handle, int32_t side, int32_t kink, double pitch)
{
    auto* k = KinkOf(handle, side, kink);
    return k ? (k->first = pitch, 1) : 0;
}
EXPORTED int32_t DachOcxSetzeKnickHoehe(int32_t handle, int32_t side, int32_t kink, double height)
{
    auto* k = KinkOf(handle, side, kink);
    return k ? (k->second = height, 1) : 0;
}
EXPORTED int32_t DachOcxHoleAnzahlKonturPunkte(int32_t handle, int32_t* count)
{
    // Unlike the getters below, this one writes its output, 0, even when the handle is not open.
    const RoofData* data = DataOf(handle);
    *count = data ? int32_t(data->contour.size()) : 0;
    return data ? 1 : 0;
}
EXPORTED int32_t DachOcxHoleKonturPunkt(int32_t handle, int32_t side, double* x, double* y)
{
    const Side* s = SideOf(handle, side);
    if (!s)
        return 0;
    *x = s->x;
    *y = s->y;
    return 1;
}
EXPORTED int32_t DachOcxHoleUeberstand(int32_t handle, int32_t side, double* overhang)
{
    const Side* s = SideOf(handle, side);
    return s ? (*overhang = s->overhang, 1) : 0;
}
EXPORTED int32_t DachOcxHoleAnzahlKnicke(int32_t handle, int32_t side, int32_t* count)
{
    const Side* s = SideOf(handle, side);
    return s ? (*count = int32_t(s->kinks.size()), 1) : 0;
}
EXPORTED int32_t DachOcxHoleKnickNeigung(int32_t handle, int32_t side, int32_t kink, double* pitch)
{
    const auto* k = KinkOf(handle, side, kink);
    return k ? (*pitch = k->first, 1) : 0;
}
EXPORTED int32_t DachOcxHoleKnickHoehe(int32_t handle, int32_t side, int32_t kink, double* height)
{
    const auto* k = KinkOf(handle, side, kink);
    return k ? (*height = k->second, 1) : 0;
}
// The size passed on both selects the block and sets how many bytes are copied, so each read must
// use the same size as the matching write further down.
EXPORTED int32_t DachOcxHoleDatenAllg(int32_t handle, void* block) { return ReadBlock(handle, block, 40); }
EXPORTED int32_t DachOcxHoleDatenDetails(int32_t handle, void* block) { return ReadBlock(handle, block, 56); }
EXPORTED int32_t DachOcxHoleDatenHlzKonst(int32_t handle, void* block) { return ReadBlock(handle, block, 64); }
EXPORTED int32_t DachOcxHoleDatenHlzAbmes(int32_t handle, void* block) { return ReadBlock(handle, block, 112); }
EXPORTED int32_t DachOcxSetzeDatenAllg(int32_t handle, const void* block) { return WriteBlock(handle, block, 40); }
EXPORTED int32_t DachOcxSetzeDatenDetails(int32_t handle, const void* block) { return WriteBlock(handle, block, 56); }
EXPORTED int32_t DachOcxSetzeDatenHlzKonst(int32_t handle, const void* block) { return WriteBlock(handle, block, 64); }
EXPORTED int32_t DachOcxSetzeDatenHlzAbmes(int32_t handle, const void* block) { return WriteBlock(handle, block, 112); }
EXPORTED int32_t DachOcxGetAnzahlFlaechen(int32_t handle) { return FaceCount(handle); }
EXPORTED int32_t DachOcxGetFlaechenTyp(int32_t handle, int32_t face) { return IsFace(handle, face) ? 1 : 0; }
// The pitch is fixed and does not follow the pitches set for the kinks.
EXPORTED double DachOcxGetFlaechenNeigung(int32_t handle, int32_t face) { return IsFace(handle, face) ? 45.0 : 0.0; }
// The direction of the face's contour side, in degrees.
EXPORTED double DachOcxGetFlaechenRichtung(int32_t handle, int32_t face)
{
    // Both points come from the eaves. A side from (0, 0) to (0, 5) gives atan2(5, 0), which is 90
    // degrees; results lie between -180 and 180. An unknown face gives 0, the same as a side along
    // positive x.
    float from[3], to[3];
    if (!EdgePoint(handle, face, 1, false, from) || !EdgePoint(handle, face, 1, true, to))
        return 0.0;
    return std::atan2(double(to[1] - from[1]), double(to[0] - from[0])) * 180.0 / 3.14159265358979323846;
}
EXPORTED int32_t DachOcxGetFlaechenVater(int32_t, int32_t) { return 0; }
EXPORTED int32_t DachOcxGetAnzahlKanten(int32_t handle, int32_t face) { return IsFace(handle, face) ? 2 : 0; }
EXPORTED int32_t DachOcxGetDachkantenTyp(int32_t handle, int32_t face, int32_t edge)
{
    return IsFace(handle, face) && (edge == 1 || edge == 2) ? edge : 0;
}
EXPORTED int32_t DachOcxGetDachkanteAktiv(int32_t handle, int32_t face, int32_t edge)
{
    return IsFace(handle, face) && (edge == 1 || edge == 2) ? 1 : 0;
}
EXPORTED int32_t DachOcxGetDachkantenNachbarflaeche(int32_t handle, int32_t face, int32_t edge)
{
    const int32_t count = FaceCount(handle);
    // Across the ridge lies the next face, with the last leading back to the first: of 4 faces,
    // face 2 gives 3 and face 4 gives 1. IsFace is tested first, which also keeps the remainder
    // from dividing by a count of 0.
    return IsFace(handle, face) && edge == 2 ? face % count + 1 : 0;
}
EXPORTED int32_t DachOcxGetDachkantenPunktAnfang(int32_t handle, int32_t face, int32_t edge, float* xyz)
{
    return EdgePoint(handle, face, edge, false, xyz);
}
EXPORTED int32_t DachOcxGetDachkantenPunktEnde(int32_t handle, int32_t face, int32_t edge, float* xyz)
{
    return EdgePoint(handle, face, edge, true, xyz);
}
EXPORTED int32_t GaubeSetzeDaten(int32_t dormer, const void* data)
{
    // Exactly 152 bytes are copied, and the dormer is created if its number is new. Dormers are
    // independent of roof handles.
    std::memcpy(Dormers()[dormer].data.data(), data, 152);
    return 1;
}
EXPORTED int32_t GaubeHoleDaten(int32_t dormer, void* data)
{
    std::memcpy(data, Dormers()[dormer].data.data(), 152);
    return 1;
}
// Nothing is stored by this entry or by the point and beam entries below; 1 only says that the
// handle is open.
EXPORTED int32_t DachOcxNeueFlaeche(int32_t handle, int32_t) { return DataOf(handle) ? 1 : 0; }
EXPORTED int32_t DachOcxSetzePunkt(int32_t handle, double, double, double) { return DataOf(handle) ? 1 : 0; }
// Succeeds once the contour has at least three sides, the fewest that enclose an area.
EXPORTED int32_t DachOcxDachAnalyse(int32_t handle, int32_t) { return FaceCount(handle) >= 3 ? 1 : 0; }
EXPORTED int32_t DachOcxNeuerBalken(int32_t handle, int32_t, const char*, double, double)
{
    return DataOf(handle) ? 1 : 0;
}
EXPORTED int32_t DachOcxBalkenSetzeGeo(int32_t handle, int32_t, double, double, double) { return DataOf(handle) ? 1 : 0; }
// The collapse flag is not applied: the list holds the host's timber as given.
EXPORTED int32_t DachOcxErzeugeHolzliste(int32_t reference, void* list)
{
    auto* block = static_cast<dmconn::TimberList*>(list);
    auto store = std::make_unique<TimberStore>();
    store->entries = HostTimber(reference);
    // The count and the null pointers are set before the early return, so an empty list is still a
    // valid block. It is not registered, and deleting or sorting it later finds nothing.
    block->countOrCollapse = int32_t(store->entries.size());
    block->entries = nullptr;
    block->order = nullptr;
    if (store->entries.empty())
        return 1;
    // The order starts as 0, 1, 2 and so on, the sequence in which the host gave the entries.
    for (int32_t i = 0; i < block->countOrCollapse; ++i)
        store->order.push_back(i);
    block->entries = store->entries.data();
    block->order = store->order.data();
    // Moving the unique_ptr does not move the store, so the pointers just written to the block
    // stay valid.
    TimberLists()[block->entries] = std::move(store);
    return 1;
}
EXPORTED void DachOcxLoescheHolzliste(void* list)
{
    auto* block = static_cast<dmconn::TimberList*>(list);
    // The entries pointer is the key, so the caller must hand the block back with it unchanged.
    // Erasing frees both arrays.
    TimberLists().erase(block->entries);
    block->countOrCollapse = 0;
    block->entries = nullptr;
    block->order = nullptr;
}
EXPORTED void DachOcxSortiereHolzliste(int32_t criterion, void* list)
{
    const auto found = TimberLists().find(static_cast<dmconn::TimberList*>(list)->entries);
    if (found == TimberLists().end())
        return;
    TimberStore& store = *found->second;
    // Only the order array is rearranged, in place, so the caller's pointers hold and the entries
    // stay put. Lengths 5, 3, 4 sorted by criterion 2 give the order 1, 2, 0. Being stable, the
    // sort keeps the earlier order among equals.
    std::stable_sort(store.order.begin(), store.order.end(), [&store, criterion](int32_t a, int32_t b) {
        return SortsBefore(criterion, store.entries[std::size_t(a)], store.entries[std::size_t(b)]);
    });
}
EXPORTED int32_t DachOcxSetzeUeberAlleGebaeude(int32_t handle, int32_t flag)
{
    RoofData* data = DataOf(handle);
    return data ? (data->beyondAllBuildings = flag, 1) : 0;
}
EXPORTED int32_t DachOcxHoleUeberAlleGebaeude(int32_t handle, int32_t* flag)
{
    const RoofData* data = DataOf(handle);
    return data ? (*flag = data->beyondAllBuildings, 1) : 0;
}
EXPORTED int32_t DachOcxSetFussPfette(int32_t handle, const double*, double, double) { return DataOf(handle) ? 1 : 0; }
EXPORTED int32_t GaubeHoleDachDicken(int32_t dormer, int32_t, double* covering, double* construction)
{
    // Reading a dormer that is not known creates it, so the answer is 0 for both thicknesses and
    // still a success.
    const Dormer& d = Dormers()[dormer];
    *covering = d.covering;
    *construction = d.construction;
    return 1;
}
EXPORTED int32_t GaubeSetzeDachDicken(int32_t dormer, double covering, double construction)
{
    Dormer& d = Dormers()[dormer];
    d.covering = covering;
    d.construction = construction;
    return 1;
}
// A dormer's faces are none of the stand-in's.
EXPORTED int32_t DachOcxGetGaubenID(int32_t, int32_t) { return 0; }
EXPORTED void GetRoofOutsidePolygons(int32_t reference, int32_t, RoofPolygonEntry** entries, int32_t* count)
{
    RoofPolygons(reference, entries, count);
}
EXPORTED void GetRoofOutsideHoles(int32_t, int32_t, RoofPolygonEntry** entries, int32_t* count)
{
    NoPolygons(entries, count);
}
// Gives the same polygon as the outside entry and refills the same arrays, so the two results do
// not exist separately.
EXPORTED void GetRoofInsidePolygons(int32_t reference, int32_t, RoofPolygonEntry** entries, int32_t* count)
{
    RoofPolygons(reference, entries, count);
}
EXPORTED void GetRoofInsideHoles(int32_t, int32_t, RoofPolygonEntry** entries, int32_t* count)
{
    NoPolygons(entries, count);
}
EXPORTED int32_t GaubeSetzeDatenErw(int32_t dormer, const void* data)
{
    // The extension is 4 bytes kept apart from the 152 bytes of data; setting one leaves the other
    // as it was.
    std::memcpy(Dormers()[dormer].extension.data(), data, 4);
    return 1;
}
EXPORTED int32_t GaubeHoleDatenErw(int32_t dormer, void* data)
{
    std::memcpy(data, Dormers()[dormer].extension.data(), 4);
    return 1;
}

// Every export has the signature the library binds it with.
#define DMDACH_SAME_SIGNATURE(name, result, ...) \
    static_assert(std::is_same_v<decltype(&::name), result (*)(__VA_ARGS__)>, #name);
// A signature that differs from the list stops the build, with the entry's name as the message.
// This matters because binding by name at run time checks no types.
DMCONN_DACH_ENTRIES(DMDACH_SAME_SIGNATURE)
