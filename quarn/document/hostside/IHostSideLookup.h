#pragma once

#include "hostside/CDomalSideRecord.h"

#include <cstdint>
#include <vector>

// The host element a stored wall or opening outline belongs to.
struct StoredHostKey
{
    int32_t id = 0;
    int32_t sideIndex = 0;
    int32_t constructionType = 0;
};

// What a project file read in host mode asks of the link: the surfaces its
// stored outlines name, as the host's building model has them now.
class IHostSideLookup
{
public:
    virtual ~IHostSideLookup() = default;
    // When the first wall is a room's floor or ceiling: that face alone
    // (nothing else is looked up). Otherwise every wall side the host still
    // has, a horizontal face linked with the vertical side after it, each
    // opening (an id above 0) added to the first collected side it lies on.
    // Empty when the host has none of them (a room that is gone included):
    // the file's own outlines are then used.
    virtual CDomalSideRecordList SidesOfStoredOutlines(const std::vector<StoredHostKey>& walls,
                                                       const std::vector<StoredHostKey>& openings) = 0;
};
