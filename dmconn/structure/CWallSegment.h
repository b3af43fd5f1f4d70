#pragma once
// One side of a wall as the host divides it. The host makes and deletes
// sides with their walls: a side is always bound, and every member calls the
// host with its handle.
#include "CModelObject.h"
#include "WallRecords.h"

namespace dmconn {

class CWallSegment final : public CModelObject<WallSegmentData, WallSegmentMeasures> {
public:
    CWallSegment();

private:
    static const platform::DispatchInterface& Members();

    platform::HRESULT LambdaHs(platform::DispatchCall& call);
    platform::HRESULT Shape(platform::DispatchCall& call);
    platform::HRESULT PutPlasterThickness(platform::DispatchCall& call);
    platform::HRESULT GetPos(platform::DispatchCall& call);
};

} // namespace dmconn
