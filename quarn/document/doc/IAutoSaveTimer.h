#pragma once

#include <cstdint>

// The main frame's autosave timer. Without windows there is no timer to set.
class IAutoSaveTimer
{
public:
    virtual ~IAutoSaveTimer() = default;

    // False when the timer cannot be set.
    virtual bool StartAutoSaveTimer(int32_t /*periodMs*/) { return false; }
    virtual void StopAutoSaveTimer() {}
};
