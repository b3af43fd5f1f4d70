// An area split into square sections of the texture segment, each clipped
// to the area and turned counter-clockwise, with the host's progress bar
// moved on per section.
#include "AreaObjectInput.h"

#include "polygon/PolygonClipping.h"

#include "DomalDispids.h"

#include <cmath>

namespace dispid = dmconn::dispid;
using namespace platform;

TextureSplitGrid PieceGridOf(const HostBounds& box, float splitSegment)
{
    return SplitTextureGrid(int32_t(box.width * 1000.0f), int32_t(box.height * 1000.0f), splitSegment);
}

// A zero column or row count makes no visit and no progress call. One square can lead to several
// visits, since clipping may leave several separate parts, and all of them carry the same column,
// row and texture.
void ForEachAreaSection(const AreaObjectInput& input, const HostObject& application,
                        const std::function<bool(const AreaSection&)>& visit)
{
    const HostBounds box = GetPointBounds(input.outline.data(), int32_t(input.outline.size()));
    const float s = input.segment;
    const double sections = double(input.columns) * input.rows;
    int32_t k = 0;
    for (int32_t xi = 0; xi < input.columns; ++xi) {
        for (int32_t yi = 0; yi < input.rows; ++yi) {
            const float x0 = float(xi) * s + box.minX;
            const float y0 = float(yi) * s + box.minY;
            // The counter k rises before clipping, so squares that are skipped still move the bar.
            // The division is reached only inside the loops, where the section count is above
            // zero.
            const double done = double(k) * 0.6 / sections + input.areaIndex + 0.4;
            application.Call(dispid::IDomal::SetProgressbarValue, DISPATCH_METHOD,
                             {Variant(int32_t(std::ceil(done * input.progressShare * 100.0)))});
            ++k;
            const HostPoint square[4] = {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}};
            HostPolygonList parts;
            // A nonzero result drops only this square; the walk goes on with the next.
            if (CombinePointPolygon(input.clip, square, 4, parts, 0) != 0)
                continue;
            for (HostPolygonWithHoles& part : parts) {
                if (part.points.size() < 3)
                    continue;
                // The points are moved out of the part, so the count below has to come from the
                // section. The box stays empty until the points are in place.
                AreaSection section{xi, yi, x0, y0,
                                input.textureFolder + QStringLiteral("%1_%2").arg(xi).arg(input.rows - 1 - yi) +
                                    input.texture,
                                std::move(part.points), {}};
                const int32_t n = int32_t(section.points.size());
                // Reversing in place changes only the direction, not the set of points, so the box
                // comes out the same either way.
                if (!IsRecordPolygonPositive(section.points.data(), n))
                    ReverseRecordArray(section.points.data(), n);
                section.box = GetPointBounds(section.points.data(), n);
                // Returning here leaves both grid loops at once, and the progress bar stays at the
                // value last sent.
                if (!visit(section))
                    return;
            }
        }
    }
}
