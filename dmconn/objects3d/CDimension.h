#pragma once
// A dimension line between two plan points of a story: detached from
// IDomal::NewDimension until IStory::PlaceDimension, the host's default
// (handle -1), or a placed one.
#include "CAnnotation.h"

namespace dmconn {

class CDimension final : public CAnnotation<DimensionRecord> {
public:
    CDimension();

    void InitNew() { Base::InitNew(0); }
    bool Place(int32_t story, float x1, float y1, float x2, float y2)
    {
        const float points[4] = {x1, y1, x2, y2};
        return PlaceAt(story, points);
    }

private:
    static const platform::DispatchInterface& Members();
};

} // namespace dmconn
