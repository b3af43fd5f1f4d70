#include "CGraphics2DCollection.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CGraphics2DCollection::CGraphics2DCollection() : DispatchObject(&Members()) {}

// The members list and change elements of the 2D element table; they come
// with it.
const DispatchInterface& CGraphics2DCollection::Members()
{
    static const DispatchInterface table =
        typelib::BuildDispatchInterface(*typelib::FindInterface("IGraphics2DCollection"), {});
    return table;
}

void CGraphics2DCollection::SetOwner(int32_t story, int32_t cut)
{
    m_story = story;
    m_cut = cut;
}

} // namespace dmconn
