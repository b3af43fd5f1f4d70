#pragma once
// A hole cut into a wall: detached between the application's newHole and
// the wall's PlaceHole, the host's one default hole (handle -1), or bound to
// a host hole. Its texture is the whole 47-byte record inside the hole's.
#include "CModelObject.h"
#include "OpeningRecords.h"

#include <vector>

namespace dmconn {

class CHole final : public CModelObject<HoleRecord, HoleInfoRecord> {
public:
    CHole();

    // A new detached hole of the host's default hole.
    void InitNew();
    // Places a detached hole in the wall at (x, y), with the outline's (x, y)
    // pairs when there are any; the host copies them during the call. False
    // without a detached record or when the host refuses.
    bool Place(int32_t wall, float x, float y, const std::vector<float>& outline);

private:
    static const platform::DispatchInterface& Members();

    HoleInfoRecord Info(bool* filled) const;
    platform::HRESULT PutPolygon(platform::DispatchCall& call);
    platform::HRESULT GetPolygon(platform::DispatchCall& call);
    platform::HRESULT Delete(platform::DispatchCall& call);
    platform::HRESULT GetPolygons(platform::DispatchCall& call);
    platform::HRESULT SetPos(platform::DispatchCall& call);
    platform::HRESULT GetPos(platform::DispatchCall& call);
    platform::HRESULT Segment(platform::DispatchCall& call, int32_t HoleInfoRecord::*side);
};

} // namespace dmconn
