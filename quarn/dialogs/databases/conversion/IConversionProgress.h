#pragma once

#include <cstdint>

// Where the older-catalogue conversion shows how far it is: the main
// frame's message pane and progress bar.
class IConversionProgress {
public:
    virtual ~IConversionProgress() = default;

    // A pass begins: its status text (string id).
    virtual void ShowStatus(uint32_t stringId) = 0;
    // The pass walks `count` rows: the bar from 0, one step each.
    virtual void BeginRange(uint32_t stringId, int32_t count) = 0;
    virtual void Step() = 0;
    virtual void HideBar() = 0;
};
