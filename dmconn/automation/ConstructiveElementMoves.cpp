/*
 * Turns one host report into the sixteen arguments of an event: handles become wrapper objects,
 * measurements pass unchanged, and FireToLiveClients gives the same list to each live client in
 * turn.
 */
#include "ConstructiveElementMoves.h"

#include "DomalDispids.h"
#include "EventFiring.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

namespace dmconn {

using namespace platform;

void NotifyConstructiveElementMoves(int32_t element, int32_t typeCode, const MovingElementRecord* record)
{
    // A copy, value-initialised for a null record, so the code below needs no further null test.
    const MovingElementRecord values = record ? *record : MovingElementRecord{};
    // The wrappers are held until every client has heard the event.
    const Ref<DispatchObject> moving = element != 0 ? WrapperFromHandle(element) : Ref<DispatchObject>();
    // These three handles come with a known kind, whereas the moving element's wrapper is found
    // from its handle alone.
    const Ref<DispatchObject> wall = FindOrCreateWrapper(values.wall, kWallKind);
    const Ref<DispatchObject> left = FindOrCreateWrapper(values.leftSegment, kWallSegmentKind);
    const Ref<DispatchObject> right = FindOrCreateWrapper(values.rightSegment, kWallSegmentKind);
    FireToLiveClients(dispid::DomalEvents::ConstructiveElementMoves,
                      {Variant(moving), Variant(typeCode), Variant(values.x), Variant(values.y), Variant(values.width),
                       Variant(values.height), Variant(values.parapetHeight), Variant(wall), Variant(left),
                       Variant(values.leftDistance[0]), Variant(values.leftDistance[1]), Variant(right),
                       Variant(values.rightDistance[0]), Variant(values.rightDistance[1]),
                       Variant(values.referenceDistance), Variant(values.fits != 0)});
}

} // namespace dmconn
