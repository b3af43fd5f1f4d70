#pragma once

#include <cstdint>

// The host's progress bar while the texture pieces of a wall side are
// written. The host link implements it over the host application's
// interface.
class ITextureProgress
{
public:
    virtual ~ITextureProgress() = default;
    // Percent of the whole transfer into the host.
    virtual void SetProgressbarValue(int32_t percent) = 0;
};
