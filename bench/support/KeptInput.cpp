/*
 * Collects callbacks and runs them in the order they were registered; the list is not emptied, so
 * each must bear being called again.
 */
#include "support/KeptInput.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::function<void()>>& Releases()
{
    static std::vector<std::function<void()>> releases;
    return releases;
}

} // namespace

void keptinput::OnRelease(std::function<void()> release)
{
    Releases().push_back(std::move(release));
}

void ReleaseKeptInputs()
{
    for (const auto& release : Releases())
        release();
}
