#pragma once

#include <cstdint>

// What a long catalogue transfer tells its progress window: the caption of
// each step (a string id), the number of items of the step, one item done;
// and what it asks: whether the user wants it stopped.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    virtual void Step(uint32_t captionId) = 0;
    virtual void Range(int32_t items) = 0;
    virtual void Advance() = 0;
    // A window without a way to stop never asks for it.
    virtual bool CancelRequested() { return false; }
};
