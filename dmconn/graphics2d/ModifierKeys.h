#pragma once
// Whether Shift and Ctrl are held down at this moment, as the end of a drag
// reports them. A seam: tests and the stand-in host set their own answer.
#include <functional>

namespace dmconn {

struct ModifierKeys {
    bool shift = false;
    bool ctrl = false;
};

using ModifierKeysQuery = std::function<ModifierKeys()>;

// The keyboard's state now; none without a GUI application.
ModifierKeys CurrentModifierKeys();
// An empty query restores the keyboard's.
void SetModifierKeysQuery(ModifierKeysQuery query);

} // namespace dmconn
