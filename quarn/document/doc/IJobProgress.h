#pragma once

#include <QString>

#include <cstdint>

// A long job the user can cancel: a window with the text, a bar and Storno
// over the main window, which takes no input until EndJobProgress. Without
// windows nobody can cancel.
class IJobProgress
{
public:
    virtual ~IJobProgress() = default;

    virtual void BeginJobProgress(const QString& /*text*/) {}
    // Moves the bar to the percent and lets events through; false once the
    // user pressed Storno (or Escape).
    virtual bool ShowJobProgress(int32_t /*percent*/) { return true; }
    virtual void EndJobProgress() {}
};
