#pragma once
// What a story's placing members (PlaceWall, PlaceRoof, Label ...) hand to
// the object they place: the story and the geometry the object's class
// needs. A class whose new objects are placed on a story implements
// IStoryPlaceable; the story checks the object argument and builds the
// geometry, the class has the host place its detached record.
#include "DispatchObject.h"

#include <cstdint>
#include <vector>

namespace dmconn {

struct StoryPlacement {
    enum class Form {
        AtPoints,  // coordinates are the member's points in argument order (none for a staircase)
        ByPolygon,  // coordinates are the polygon's points (none for a polygon without points)
        ByShape,  // shape is the polygon-with-holes collection as the client passed it
    };

    int32_t story = 0;  // handle, passed on unchanged (also -1)
    Form form = Form::AtPoints;
    std::vector<float> coordinates;  // x, y pairs
    bool withDialog = false;  // the roof's and staircase's dialog flag
    platform::Ref<platform::DispatchObject> shape;
};

class IStoryPlaceable {
public:
    virtual ~IStoryPlaceable() = default;
    // False without a host call for an object that was not made new or was
    // placed already; else the host's answer (a handle other than 0).
    virtual bool PlaceOnStory(const StoryPlacement& placement) = 0;
};

} // namespace dmconn
