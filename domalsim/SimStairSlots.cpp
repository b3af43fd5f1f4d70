// The stand-in host's staircases (HostModelCallbacks 249-262): a story's
// "stairs" with their records, the stair component's handle of each and
// the figures the host computes of those the component does not know. A
// placed staircase joins the story's stairs. The stand-in has no stair
// textures, floor areas or outlines under stairs.
#include "SimHostSlots.h"

#include "ModelSlotHelpers.h"

#include "HostRecords.h"
#include "StairRecords.h"

#include <algorithm>
#include <cstring>

namespace domalsim {

namespace {

using dmconn::HostFunction;
using dmconn::StairCaseInfoRecord;
using dmconn::StairCaseRecord;
using dmconn::StairFiguresRecord;
using namespace model_slots;

// Tells staircases from a story's other elements in FindStairCase.
constexpr int32_t kStairCaseKind = 9;

const Element* FindStairCase(int32_t handle, int32_t* story = nullptr)
{
    const Element* stairCase = Model().FindElement(handle, story);
    // FindElement also finds elements of other kinds, so without the test of the kind a platform's
    // handle would be read as a staircase.
    return stairCase && Model().KindOf(handle) == kStairCaseKind ? stairCase : nullptr;
}

int32_t PlaceStairCase(int32_t story, const StairCaseRecord* record, int32_t withDialog)
{
    Element stairCase;
    // The bytes are copied, so the element does not depend on the caller's record afterwards.
    stairCase.record = QByteArray(reinterpret_cast<const char*>(record), sizeof *record);
    const int32_t handle = Model().AddElement(story, dmconn::StoryStairCases, stairCase);
    Journal(249, {story, Hex(record), withDialog}, handle);
    return handle;
}

int32_t PlaceSpiralStairCase(int32_t story, int32_t stair, int32_t type, const float* origin, int32_t withDialog)
{
    Element stairCase;
    // The library passes no record here, so one is made of the type and the origin, with the other
    // four fields 0. The stair component's handle goes into the element instead, and ReadStairCase
    // gives it back through info.
    const StairCaseRecord record{type, origin[0], origin[1], 0, 0, 0, 0};
    stairCase.record = QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
    stairCase.stair = stair;
    const int32_t handle = Model().AddElement(story, dmconn::StoryStairCases, stairCase);
    Journal(251, {story, stair, type, origin[0], origin[1], withDialog}, handle);
    return handle;
}

void DeleteStairCase(const int32_t* handle) { Journal(252, {*handle}, 0); }

int32_t EditStairCase(int32_t handle)
{
    Journal(253, {handle}, 0);
    return 0;
}

// position must hold two numbers. The move is journaled only: the stored record keeps its origin,
// and ReadStairCase still gives it.
int32_t MoveStairCase(int32_t handle, const float* position, float angle, int32_t relative)
{
    Journal(254, {handle, position[0], position[1], angle, relative}, 0);
    return 0;
}

int32_t ReadStairCase(int32_t handle, StairCaseRecord* record, StairCaseInfoRecord* info)
{
    int32_t story = 0;
    const Element* stairCase = FindStairCase(handle, &story);
    // The record is zeroed first and the copy is bounded by the smaller size, so a short stored
    // record leaves zeros at the end. An unknown handle gives zeros throughout.
    if (record) {
        *record = {};
        if (stairCase)
            std::memcpy(record, stairCase->record.constData(),
                        std::min<std::size_t>(sizeof *record, stairCase->record.size()));
    }
    // The story comes from the lookup and the stair handle from the element; the last two fields
    // are given as 0.
    if (info) {
        *info = {};
        if (stairCase)
            *info = {story, stairCase->stair, 0, 0};
    }
    Journal(255, {handle, record != nullptr, info != nullptr}, stairCase != nullptr);
    return stairCase != nullptr;
}

// One body for slots 256 and 257, told apart in the journal by the template's number.
template<int SlotNumber>
int32_t NoTexture(int32_t handle, int32_t index, int32_t)
{
    Journal(SlotNumber, {handle, index}, 0);
    return 0;
}

void UpdateStairCase(int32_t handle, const float* origin) { Journal(258, {handle, origin[0], origin[1]}, 0); }

int32_t FloorArea(int32_t handle, const float*, const float*, float* area)
{
    *area = 0;
    Journal(259, {handle}, 0);
    return 0;
}

// Sets the count to 0 and the pointer to null, so the caller sees an empty polygon and receives no
// memory.
int32_t FloorPolygon(int32_t handle, const float*, const float*, int32_t* count, float** points)
{
    *count = 0;
    *points = nullptr;
    Journal(260, {handle}, 0);
    return 0;
}

int32_t FloorPolygon3D(int32_t handle, int32_t* count, float** points)
{
    *count = 0;
    *points = nullptr;
    Journal(261, {handle}, 0);
    return 0;
}

// The figures of a staircase the component does not compute.
int32_t HostFigures(int32_t handle, StairFiguresRecord* figures)
{
    const Element* stairCase = FindStairCase(handle);
    *figures = {};
    // Only a staircase without a stair handle gets figures here. One that has a handle answers 0,
    // as an unknown one does, and its figures are left at zero.
    const bool known = stairCase && stairCase->stair == 0;
    if (known)
        StairFigures(*stairCase, figures);
    Journal(262, {handle}, known);
    return known;
}

} // namespace

void StairFigures(const Element& stairCase, StairFiguresRecord* figures)
{
    // Starts at zero, so figures the fixture leaves out are 0: with six given, the last four stay
    // 0. Anything beyond ten is dropped.
    float values[10] = {};
    std::copy_n(stairCase.figures.constBegin(), std::min<qsizetype>(stairCase.figures.size(), 10), values);
    // Writes ten floats in one go, starting at runLength. The record must keep ten float fields in
    // a row from there; a field put between them would shift the figures behind it.
    std::memcpy(&figures->runLength, values, sizeof values);
}

void InstallStairSlots(HostTables& tables)
{
    std::vector<HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[249] = Slot(&PlaceStairCase);
    model[251] = Slot(&PlaceSpiralStairCase);
    model[252] = Slot(&DeleteStairCase);
    model[253] = Slot(&EditStairCase);
    model[254] = Slot(&MoveStairCase);
    model[255] = Slot(&ReadStairCase);
    // As with the other templates, the number in brackets has to match the index for the journal
    // to be right.
    model[256] = Slot(&NoTexture<256>);
    model[257] = Slot(&NoTexture<257>);
    model[258] = Slot(&UpdateStairCase);
    model[259] = Slot(&FloorArea);
    model[260] = Slot(&FloorPolygon);
    model[261] = Slot(&FloorPolygon3D);
    model[262] = Slot(&HostFigures);
}

} // namespace domalsim
