#pragma once
// A platform of a story: a raised solid over a free outline, with a 2D
// border and fill and four face textures.
#include "CShapedSolid.h"
#include "StoryPlacement.h"

namespace dmconn {

class CPlatform final : public CShapedSolid<PlatformRecord, PlatformMeasures>, public IStoryPlaceable {
public:
    CPlatform();

    // Places a detached platform in the story with the outline (or none).
    bool Place(int32_t story, const CPoly2DWithHolesCollection* outline) { return PlaceSolid(&story, outline); }
    bool PlaceOnStory(const StoryPlacement& placement) override;

private:
    static const platform::DispatchInterface& Members();
};

} // namespace dmconn
