// The application's members of the host's views, the current project and
// its annotations and cuts.
#include "CDomal.h"

#include "CModelCollection.h"
#include "CProject.h"
#include "HostCallbackTables.h"
#include "ModelKinds.h"
#include "ViewRecords.h"

namespace dmconn {

using namespace platform;

namespace {
constexpr int kEditModeSlot = 3;  // HostModelCallbacks: 0 while no project is open
// HostViewCallbacks
constexpr int kViewsInfoSlot = 0;
constexpr int kViewHandleSlot = 5;

int32_t ViewCount()
{
    ViewsInfo info{};
    CallHostSlot<int32_t>(HostViewCallbacks, kViewsInfoSlot, &info);
    return info.count;
}
} // namespace

void CDomal::AddViewMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    handlers.insert(handlers.end(),
                    {
                        {"CurrentProject", K::PropertyGet, Handler(&CDomal::CurrentProject)},
                        {"Cuts", K::PropertyGet, Handler(&CDomal::Cuts)},
                        {"Dimensions", K::PropertyGet,
                         CollectionGetter("IDimensionCollection", kDimensionKind, &CDomal::GetDimensionCount,
                                          &CDomal::GetDimensionHandle)},
                        {"Guides", K::PropertyGet,
                         CollectionGetter("IGuideCollection", kGuideKind, &CDomal::GetGuideCount, &CDomal::GetGuideHandle)},
                        {"Labelings", K::PropertyGet,
                         CollectionGetter("ILabelingCollection", kLabelingKind, &CDomal::GetLabelingCount,
                                          &CDomal::GetLabelingHandle)},
                        {"Views", K::Method, Handler(&CDomal::Views)},
                    });
}

// A new live object per call; none while no project is open.
HRESULT CDomal::CurrentProject(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>());
    if (CallHostSlot<int32_t>(HostModelCallbacks, kEditModeSlot) == 0)
        return S_OK;
    Ref<CProject> project(new CProject);
    project->SetLive();
    call.result = Variant(Ref<DispatchObject>(project));
    return S_OK;
}

// The number of cuts as it is now: cuts made later are not counted.
HRESULT CDomal::Cuts(DispatchCall& call)
{
    Ref<CModelCollection> cuts(new CModelCollection("ICutCollection", kCutKind));
    const Ref<CDomal> self(this);
    const int32_t count = GetCutCount();
    cuts->SetParent({self, [count] { return count; }, [self](int32_t index) { return self->GetCutHandle(index); }});
    call.result = Variant(Ref<DispatchObject>(cuts));
    return S_OK;
}

// The host's views, asked afresh on every call.
HRESULT CDomal::Views(DispatchCall& call)
{
    Ref<CModelCollection> views(new CModelCollection("IViewCollection", kViewKind));
    views->SetParent({{}, &ViewCount, [](int32_t index) {
                          return CallHostSlot<int32_t>(HostViewCallbacks, kViewHandleSlot, index);
                      }});
    call.result = Variant(Ref<DispatchObject>(views));
    return S_OK;
}

} // namespace dmconn
