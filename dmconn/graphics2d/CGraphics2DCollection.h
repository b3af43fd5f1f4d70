#pragma once
// The 2D graphic elements of a story, of a cut, of a macro tool or of the
// whole project. The elements themselves are the library's 2D element
// table's; the collection keeps which of them it lists.
#include "DispatchObject.h"

#include <cstdint>

namespace dmconn {

class CGraphics2DCollection final : public platform::DispatchObject {
public:
    CGraphics2DCollection();

    // A story's collection: (story handle, 0); a cut's: its pair; a macro
    // tool's: (-1, 0); the project's active elements: (0, 0).
    void SetOwner(int32_t story, int32_t cut);
    int32_t Story() const { return m_story; }
    int32_t Cut() const { return m_cut; }

private:
    static const platform::DispatchInterface& Members();

    int32_t m_story = 0;
    int32_t m_cut = 0;
};

} // namespace dmconn
