// The margins round the workspace that show every tile area and helper line
// in the whole-wall view.
#include "doc/CQuarnDoc.h"

#include <algorithm>

namespace {

// The margin of one axis: the content from low to high on a workspace of
// the given size.
int32_t MarginFor(int32_t low, int32_t high, int32_t size)
{
    int32_t margin = 0;
    if (low < 0)
        margin = CQuarnDoc::kWorkspaceMargin - low;
    const int32_t over = high - size;
    if (over > 0 && over > margin)
        margin = over + CQuarnDoc::kWorkspaceMargin;
    return margin + CQuarnDoc::kWorkspaceMargin;
}

} // namespace

QSize CQuarnDoc::ZoomToWall()
{
    const int32_t margin = kWorkspaceMargin;
    int32_t left = margin, top = margin;
    int32_t right = m_project.workspaceWidth - margin, bottom = m_project.workspaceHeight - margin;
    if (m_project.tileAreas.areaCount > 0) {
        AreaRect bounds{};
        m_project.tileAreas.GetBounds(bounds);
        left = bounds.left;
        top = bounds.top;
        right = bounds.right;
        bottom = bounds.bottom;
    }
    // The laying's helper lines count in pattern design too.
    if (m_project.paveEnv.hlines.Count() > 0) {
        const HLineBounds lines = m_project.paveEnv.hlines.GetHLineBounds();
        left = std::min(left, lines.left);
        top = std::min(top, lines.top);
        right = std::max(right, lines.right);
        bottom = std::max(bottom, lines.bottom);
    }
    return {MarginFor(left, right, m_project.workspaceWidth), MarginFor(top, bottom, m_project.workspaceHeight)};
}
