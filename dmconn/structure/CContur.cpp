#include "CContur.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
constexpr ModelSlots kSlots{-1, -1, 92, -1};  // HostModelCallbacks
} // namespace

CContur::CContur() : CModelObject(&Members(), kSlots, 0) {}

// Room and WallSegments hand out classes still to come.
const DispatchInterface& CContur::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(*typelib::FindInterface("IContur"),
                                                                           {
                                                                               {"Inner", K::PropertyGet, Handler(&CContur::Inner)},
                                                                           });
    return table;
}

HRESULT CContur::Inner(DispatchCall& call)
{
    call.result = Variant(ReadData().inner != 0);
    return S_OK;
}

} // namespace dmconn
