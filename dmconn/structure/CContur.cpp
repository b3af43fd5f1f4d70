/*
 * Presents one closed outline of wall sides to automation clients, reading the host's record again
 * for each answer. The wall sides come as a collection that calls back into this object for the
 * count and for each handle, so nothing is cached here and a collection held by a client follows
 * changes in the host.
 */
#include "CContur.h"

#include "CModelCollection.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CContur::CContur() : CModelObject(&Members(), kSlots, 0) {}

const DispatchInterface& CContur::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(*typelib::FindInterface("IContur"),
                                                                           {
                                                                               {"Inner", K::PropertyGet, Handler(&CContur::Inner)},
                                                                               {"Room", K::PropertyGet, Handler(&CContur::Room)},
                                                                               {"WallSegments", K::PropertyGet, CollectionGetter("IWallSegmentCollection", kWallSegmentKind, &CContur::GetWallSegmentCount, &CContur::GetWallSegment)},
                                                                           });
    return table;
}

HRESULT CContur::Inner(DispatchCall& call)
{
    call.result = Variant(ReadData().inner != 0);
    return S_OK;
}

int32_t CContur::GetWallSegmentCount() const { return ReadData().wallSideCount; }

int32_t CContur::GetWallSegment(int32_t index) const
{
    // The index counts from 0: the collection's Item(1) arrives here as 0.
    return CallHostSlot<int32_t>(HostModelCallbacks, kWallSideSlot, HostHandle(), index);
}

HRESULT CContur::Room(DispatchCall& call)
{
    // The record holds just the room's handle, so the client gets the wrapper found or created for
    // it.
    call.result = Variant(FindOrCreateWrapper(ReadData().room, kRoomKind));
    return S_OK;
}

} // namespace dmconn
