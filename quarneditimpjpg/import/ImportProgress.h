#pragma once

#include <atomic>
#include <cstdint>

// How an import run reports its progress and learns that it must stop. The
// run calls it on its own thread; an implementation touches no widget.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // Another picture of the walk has been visited (skipped ones too).
    virtual void PictureVisited(int32_t processed) = 0;
    // Tested before every picture: true ends the run as stopped.
    virtual bool StopRequested() = 0;
    // The flag behind StopRequested, when there is one: a read of the
    // catalogue that is running when it is raised stops at once.
    virtual const std::atomic<bool>* StopFlag() const { return nullptr; }
};
