// The margins round the workspace that show every tile area and helper line
// in the whole-wall view.
#include "doc/WallMargins.h"

#include "doc/DocumentParts.h"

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

QSize ZoomToWall(CQuarnDoc& doc)
{
    const int32_t margin = CQuarnDoc::kWorkspaceMargin;
    int32_t left = margin, top = margin;
    int32_t right = doc.Project().workspaceWidth - margin, bottom = doc.Project().workspaceHeight - margin;
    if (doc.Project().tileAreas.areaCount > 0) {
        AreaRect bounds{};
        DocumentParts::Project(doc).tileAreas.GetBounds(bounds);
        left = bounds.left;
        top = bounds.top;
        right = bounds.right;
        bottom = bounds.bottom;
    }
    // The laying's helper lines count in pattern design too.
    if (doc.Project().paveEnv.hlines.Count() > 0) {
        const HLineBounds lines = doc.Project().paveEnv.hlines.GetHLineBounds();
        left = std::min(left, lines.left);
        top = std::min(top, lines.top);
        right = std::max(right, lines.right);
        bottom = std::max(bottom, lines.bottom);
    }
    return {MarginFor(left, right, doc.Project().workspaceWidth),
            MarginFor(top, bottom, doc.Project().workspaceHeight)};
}
