#pragma once
// What a wall places in itself when a client hands it one of the library's
// own doors, windows or holes: the wall reads the client's arguments, the
// opening asks the host to place it. The openings live above the walls; the
// wall knows them only through this.
#include <cstdint>
#include <vector>

namespace dmconn {

struct WallOpeningPlace {
    float x = 0;
    float y = 0;
    // A window placed with its mitres (1 or 0 each).
    bool withMitres = false;
    int32_t mitreLeft = 0;
    int32_t mitreRight = 0;
    // A hole's own outline as (x, y) pairs; empty for the host's.
    std::vector<float> outline;
};

class IWallOpening {
public:
    virtual ~IWallOpening() = default;

    // Places a detached opening in the wall; its record goes to the host and
    // is freed whatever the host answers. False without a detached record or
    // when the host refuses.
    virtual bool PlaceInWall(int32_t wall, const WallOpeningPlace& place) = 0;
};

} // namespace dmconn
