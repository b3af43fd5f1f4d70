// CDomal: objects by handle, the project and its buildings, and the host's
// progress bar and status line. Most members are one host call each.
#include "CDomal.h"

#include "CGraphics2DCollection.h"
#include "CProject.h"
#include "CModelCollection.h"
#include "ClientConnectionTable.h"
#include "HostCallbackTables.h"
#include "HostRecords.h"
#include "HostText.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"

#include "IDomalObject.h"

#include <array>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

// HostModelCallbacks
constexpr int kProjectRecordSlot = 12;
// The slot numbers are positions in the host's tables and have gaps where this code uses no entry;
// a changed number would call another host function.
constexpr int kCreateProjectSlot = 13;
constexpr int kLoadProjectSlot = 14;
constexpr int kSaveProjectSlot = 15;
constexpr int kSaveProjectAsSlot = 16;
constexpr int kCloseProjectSlot = 17;
constexpr int kBuildingHandleSlot = 18;
constexpr int kTerrainHandleSlot = 19;
constexpr int kGuideHandleSlot = 20;
constexpr int kDimensionHandleSlot = 21;
constexpr int kLabelingHandleSlot = 22;
constexpr int kCutHandleSlot = 23;
constexpr int kDwellingHandleSlot = 24;
constexpr int kCreateBuildingSlot = 31;
constexpr int kSetCurrentBuildingSlot = 42;
constexpr int kDefaultStorySlot = 46;
constexpr int kCurrentStorySlot = 50;
constexpr int kSetCurrentStorySlot = 51;
constexpr int kStoryRecordSlot = 55;
constexpr int kShowAllSlot = 78;
// HostWorldCallbacks
// HostStatusCallbacks
constexpr int kStatusTextSlot = 0;
constexpr int kStartProgressSlot = 1;
constexpr int kStopProgressSlot = 2;
constexpr int kProgressSubTitleSlot = 3;
constexpr int kProgressValueSlot = 4;
// HostUtilityCallbacks
constexpr int kWaitCursorSlot = 2;
constexpr int kUserAbortSlot = 12;

// Size in bytes of the request that CreateBuilding passes to the host.
constexpr size_t kBuildingRequestSize = 12;

// One count of the project, read anew.
int32_t ProjectCount(int32_t ProjectInfo::*count)
{
    // Both records start zeroed and the host fills them in one call, though only one field of info
    // is used. Nothing is cached, so a count read after a change in the project is up to date, at
    // the price of a host call each time.
    ProjectRecord project{};
    ProjectInfo info{};
    CallHostSlot<void>(HostModelCallbacks, kProjectRecordSlot, &project, &info);
    // The pointer to member picks the field, so one function serves all the counts:
    // &ProjectInfo::cutCount returns info.cutCount.
    return info.*count;
}

// Only for slots of the model table that take a single index and return a handle. The index is not
// checked here.
int32_t HandleAt(int slot, int32_t index) { return CallHostSlot<int32_t>(HostModelCallbacks, slot, index); }

// Any non-zero host answer counts as true, not just 1.
Variant HostBool(int32_t answer) { return Variant(answer != 0); }

// The host's answer is not looked at.
HRESULT MakeCurrent(const Variant& argument, const char* interfaceName, int slot)
{
    // An argument that gives no handle ends in its own error code and the host is not called. S_OK
    // thus means that the request was passed on, not that the host made the object current.
    int32_t handle = 0;
    const HRESULT result = HandleArgument(argument, interfaceName, &handle);
    if (result == S_OK)
        CallHostSlot<int32_t>(HostModelCallbacks, slot, handle);
    return result;
}

// A slot that takes a text; a null text goes as "".
template<class Result>
Result WithHostText(HostTable table, int slot, const Variant& text)
{
    // Kept in a local variable so that the bytes live until the host returns. Result may be void,
    // as the status text calls use it, because a void function may return a void expression.
    const QByteArray converted = ToHostText(text.AsString());
    return CallHostSlot<Result>(table, slot, converted.constData());
}

} // namespace

// The members from here to GetDwellingHandle come in pairs of a count and a handle by index.
// Buildings and Terrains below pass such a pair as member pointers to CollectionOf, so both must
// keep the same signatures and refer to the same kind of object.
int32_t CDomal::GetBuildingCount() const { return ProjectCount(&ProjectInfo::buildingCount); }
int32_t CDomal::GetBuildingHandle(int32_t index) const { return HandleAt(kBuildingHandleSlot, index); }
int32_t CDomal::GetTerrainCount() const { return ProjectCount(&ProjectInfo::terrainCount); }
int32_t CDomal::GetTerrainHandle(int32_t index) const { return HandleAt(kTerrainHandleSlot, index); }
int32_t CDomal::GetGuideCount() const { return ProjectCount(&ProjectInfo::guideCount); }
int32_t CDomal::GetGuideHandle(int32_t index) const { return HandleAt(kGuideHandleSlot, index); }
int32_t CDomal::GetDimensionCount() const { return ProjectCount(&ProjectInfo::dimensionCount); }
int32_t CDomal::GetDimensionHandle(int32_t index) const { return HandleAt(kDimensionHandleSlot, index); }
int32_t CDomal::GetLabelingCount() const { return ProjectCount(&ProjectInfo::labelingCount); }
int32_t CDomal::GetLabelingHandle(int32_t index) const { return HandleAt(kLabelingHandleSlot, index); }
int32_t CDomal::GetCutCount() const { return ProjectCount(&ProjectInfo::cutCount); }
int32_t CDomal::GetCutHandle(int32_t index) const { return HandleAt(kCutHandleSlot, index); }
int32_t CDomal::GetDwellingCount() const { return ProjectCount(&ProjectInfo::dwellingCount); }
int32_t CDomal::GetDwellingHandle(int32_t index) const { return HandleAt(kDwellingHandleSlot, index); }

HRESULT CDomal::FindObject(DispatchCall& call)
{
    constexpr int kHandleOfIdSlot = 8;  // HostIdentityCallbacks
    const int32_t handle = CallHostSlot<int32_t>(HostIdentityCallbacks, kHandleOfIdSlot, call.arguments[0].AsI4());
    // Handle 0 means the host knows no object of this number; the client then gets a null object
    // and a successful call.
    call.result = Variant(handle != 0 ? WrapperFromHandle(handle) : Ref<DispatchObject>());
    return S_OK;
}

// Objects that are no model object of this library are of no host kind.
HRESULT CDomal::GetTypeOfObject(DispatchCall& call)
{
    const Ref<DispatchObject> object = call.arguments[0].AsObject();
    if (!object)
        return E_POINTER;
    IDomalObject* model = DomalObjectOf(object.Get());
    int32_t handle = 0;
    // The order of the tests matters: GetHandle is called only on a model object, and HostKindOf
    // only on a handle that was obtained. Anything else gives 0.
    call.result = Variant(model && model->GetHandle(&handle) == S_OK ? HostKindOf(handle) : 0);
    return S_OK;
}

HRESULT CDomal::PutCurrentBuilding(DispatchCall& call)
{
    return MakeCurrent(call.arguments[0], "IBuilding", kSetCurrentBuildingSlot);
}

// The current building is derived from the current story: the host gives the story's handle, the
// story's measures give the building's. With no current story the result is a null object.
HRESULT CDomal::GetCurrentBuilding(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>());
    const int32_t story = CallHostSlot<int32_t>(HostModelCallbacks, kCurrentStorySlot);
    if (story == 0)
        return S_OK;
    StoryMeasures measures{};
    // The story data is not wanted, hence the null pointer; the cast gives it the type StoryData*,
    // which a bare nullptr would not have.
    CallHostSlot<void>(HostModelCallbacks, kStoryRecordSlot, story, static_cast<StoryData*>(nullptr), &measures);
    call.result = Variant(FindOrCreateWrapper(measures.building, kBuildingKind));
    return S_OK;
}

HRESULT CDomal::PutCurrentStory(DispatchCall& call)
{
    return MakeCurrent(call.arguments[0], "IStory", kSetCurrentStorySlot);
}

// The wrapper is looked up by handle and made only if there is none yet.
HRESULT CDomal::GetCurrentStory(DispatchCall& call)
{
    call.result = Variant(FindOrCreateWrapper(CallHostSlot<int32_t>(HostModelCallbacks, kCurrentStorySlot), kStoryKind));
    return S_OK;
}

HRESULT CDomal::GlobalTerrain(DispatchCall& call)
{
    // ProjectCount is used here to read a handle, not a count: it returns whichever int32_t field
    // of ProjectInfo it is pointed at.
    call.result = Variant(FindOrCreateWrapper(ProjectCount(&ProjectInfo::globalTerrain), kTerrainKind));
    return S_OK;
}

HRESULT CDomal::Buildings(DispatchCall& call)
{
    // The collection gets this object and two member pointers, not a list of buildings, so the
    // count and handles come from the getters above.
    call.result = Variant(Ref<DispatchObject>(CollectionOf("IBuildingCollection", kBuildingKind, this,
                                                           &CDomal::GetBuildingCount, &CDomal::GetBuildingHandle)));
    return S_OK;
}

HRESULT CDomal::Terrains(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>(CollectionOf("ITerrainCollection", kTerrainKind, this,
                                                           &CDomal::GetTerrainCount, &CDomal::GetTerrainHandle)));
    return S_OK;
}

// One collection for the open project: every active 2D element of the
// project (no story, no cut).
HRESULT CDomal::Graphics2D(DispatchCall& call)
{
    // Made on first use and kept, so that repeated calls return the same object until
    // ReleaseProjectObjects drops it.
    if (!m_graphics2D) {
        Ref<CGraphics2DCollection> elements(new CGraphics2DCollection);
        // The owner is set before the collection is stored or handed out, so no client sees it
        // without one.
        elements->SetOwner(0, 0);
        m_graphics2D = elements;
    }
    call.result = Variant(m_graphics2D);
    return S_OK;
}

// Drops the objects kept for the open project. Graphics2D and RunningTool create theirs anew when
// next asked, so this has to run when the project changes, or they would go on handing out the old
// ones. References held by clients are not affected.
void CDomal::ReleaseProjectObjects()
{
    m_graphics2D.Reset();
    m_toolData.Reset();
}

// Only asks the host and reports its answer; the kept objects are not dropped here but in
// ReleaseProjectObjects.
HRESULT CDomal::CloseProject(DispatchCall& call)
{
    call.result = HostBool(CallHostSlot<int32_t>(HostModelCallbacks, kCloseProjectSlot));
    return S_OK;
}

// The host gets the default story record of the floor type with the
// request, so that the new building's first story has that type.
HRESULT CDomal::CreateBuilding(DispatchCall& call)
{
    // Read as a 16-bit number and widened, since both the host slot and the story record take it
    // from an int32_t.
    const int32_t floorType = call.arguments[0].AsI2();
    StoryData story{};
    CallHostSlot<void>(HostModelCallbacks, kDefaultStorySlot, floorType, &story);
    // Set after the host has filled the record, as the call before could overwrite it. The
    // requested type thus holds whatever the default record contains.
    story.type = floorType;
    // The request itself goes as zero bytes only; the choice of floor type travels in the story
    // record beside it.
    std::array<char, kBuildingRequestSize> request{};
    const int32_t handle = CallHostSlot<int32_t>(HostModelCallbacks, kCreateBuildingSlot, request.data(), &story);
    call.result = Variant(FindOrCreateWrapper(handle, kBuildingKind));
    return S_OK;
}

// The settings of the project given (any object that answers IProject's
// gets), else the host's own; an object whose gets fail is refused before
// the host hears of it.
HRESULT CDomal::CreateProject(DispatchCall& call)
{
    // An absent project is a valid argument and asks for the host's own settings, so it is not
    // refused as GetTypeOfObject refuses a null object.
    const Ref<DispatchObject> project = call.arguments[0].AsObject();
    if (!project) {
        CallHostSlot<int32_t>(HostModelCallbacks, kCreateProjectSlot, static_cast<const void*>(nullptr));
        return S_OK;
    }
    ProjectRecord record{};
    // The record is filled completely before the host call, so an object that fails halfway does
    // not lead to a project with half its settings.
    if (!CProject::FillHostRecord(&record, *project))
        return E_INVALIDARG;
    // The host's answer is not looked at in either branch, so S_OK says only that the request was
    // made.
    CallHostSlot<int32_t>(HostModelCallbacks, kCreateProjectSlot, &record);
    return S_OK;
}

HRESULT CDomal::LoadProject(DispatchCall& call)
{
    // A failed load is reported as false in the result, with S_OK as the return value; the two
    // save members and CloseProject do the same.
    call.result = HostBool(WithHostText<int32_t>(HostModelCallbacks, kLoadProjectSlot, call.arguments[0]));
    return S_OK;
}

HRESULT CDomal::SaveProject(DispatchCall& call)
{
    const int32_t mayAsk = call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0;
    call.result = HostBool(CallHostSlot<int32_t>(HostModelCallbacks, kSaveProjectSlot, mayAsk));
    return S_OK;
}

HRESULT CDomal::SaveProjectAs(DispatchCall& call)
{
    call.result = HostBool(WithHostText<int32_t>(HostModelCallbacks, kSaveProjectAsSlot, call.arguments[0]));
    return S_OK;
}

HRESULT CDomal::ShowAll(DispatchCall& call)
{
    call.result = HostBool(CallHostSlot<int32_t>(HostModelCallbacks, kShowAllSlot));
    return S_OK;
}

HRESULT CDomal::CutWalls(DispatchCall& call)
{
    // Not a direct host slot like its neighbours: the setting is made for this client's
    // connection.
    call.result = HostBool(SetConnectionCutWalls(m_connection, call.arguments[0].AsBool() != VARIANT_FALSE));
    return S_OK;
}

HRESULT CDomal::SetStatusText(DispatchCall& call)
{
    WithHostText<void>(HostStatusCallbacks, kStatusTextSlot, call.arguments[0]);
    return S_OK;
}

HRESULT CDomal::StartProgressbar(DispatchCall& call)
{
    // WithHostText passes nothing but a text, and this slot also takes a number, so the title is
    // converted here and kept alive through the call.
    const QByteArray title = ToHostText(call.arguments[0].AsString());
    CallHostSlot<void>(HostStatusCallbacks, kStartProgressSlot, title.constData(), call.arguments[1].AsI4());
    return S_OK;
}

HRESULT CDomal::StopProgressbar(DispatchCall&)
{
    CallHostSlot<void>(HostStatusCallbacks, kStopProgressSlot);
    return S_OK;
}

HRESULT CDomal::SetProgressbarSubTitle(DispatchCall& call)
{
    WithHostText<void>(HostStatusCallbacks, kProgressSubTitleSlot, call.arguments[0]);
    return S_OK;
}

HRESULT CDomal::SetProgressbarValue(DispatchCall& call)
{
    // The value is passed on unchecked; its range is a matter between the client and the host.
    CallHostSlot<void>(HostStatusCallbacks, kProgressValueSlot, call.arguments[0].AsI4());
    return S_OK;
}

HRESULT CDomal::ShowWaitCursor(DispatchCall& call)
{
    // The comparison makes 1 of VARIANT_TRUE, which is -1, before the cast; the plain value would
    // reach the host as -1.
    CallHostSlot<void>(HostUtilityCallbacks, kWaitCursorSlot, int32_t(call.arguments[0].AsBool() != VARIANT_FALSE));
    return S_OK;
}

// The slot is called for its effect alone: no result is set, so the client learns nothing from the
// call beyond S_OK.
HRESULT CDomal::UserAbort(DispatchCall&)
{
    CallHostSlot<void>(HostUtilityCallbacks, kUserAbortSlot);
    return S_OK;
}

} // namespace dmconn
