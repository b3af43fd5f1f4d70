/*
 * Cuts an area's visible polygons into square pieces and hands each part to a callback. The grid
 * comes from the outline's bounding box, while the clipping uses the separate clip polygons, so
 * both must lie in the same frame. Column and row counts are taken from the input as given, not
 * recomputed here.
 */
#include "AreaObjectInput.h"

#include "polygon/PolygonClipping.h"

#include "DomalDispids.h"

#include <cmath>

namespace dispid = dmconn::dispid;
using namespace platform;

// The casts drop fractions of a millimetre: a width of 1.2347 m counts as 1234.
TextureSplitGrid PieceGridOf(const HostBounds& box, float splitSegment)
{
    return SplitTextureGrid(int32_t(box.width * 1000.0f), int32_t(box.height * 1000.0f), splitSegment);
}

void ForEachAreaPiece(const AreaObjectInput& input, const HostObject& application,
                      const std::function<bool(const AreaPiece&)>& visit)
{
    const HostBounds box = GetPointBounds(input.outline.data(), int32_t(input.outline.size()));
    const float s = input.segment;
    const double pieces = double(input.columns) * input.rows;
    int32_t k = 0;
    for (int32_t xi = 0; xi < input.columns; ++xi) {
        for (int32_t yi = 0; yi < input.rows; ++yi) {
            const float x0 = float(xi) * s + box.minX;
            const float y0 = float(yi) * s + box.minY;
            // The pieces fill the last 0.6 of this area's share. With 2 by 2 pieces, area index 1
            // and share 0.5, the fourth gives (0.45 + 1.4) * 50 = 92.5, sent as 93.
            const double done = double(k) * 0.6 / pieces + input.areaIndex + 0.4;
            application.Call(dispid::IDomal::SetProgressbarValue, DISPATCH_METHOD,
                             {Variant(int32_t(std::ceil(done * input.progressShare * 100.0)))});
            ++k;
            const HostPoint square[4] = {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}};
            HostPolygonList parts;
            if (CombinePointPolygon(input.clip, square, 4, parts, 0) != 0)
                continue;
            for (HostPolygonWithHoles& part : parts) {
                if (part.points.size() < 3)
                    continue;
                // Rows are walked upwards but pictures are numbered downwards: with 3 rows, yi 0
                // takes the picture of row 2.
                AreaPiece piece{xi, yi, x0, y0,
                                input.textureFolder + QStringLiteral("%1_%2").arg(xi).arg(input.rows - 1 - yi) +
                                    input.texture,
                                std::move(part.points), {}};
                const int32_t n = int32_t(piece.points.size());
                if (!IsRecordPolygonPositive(piece.points.data(), n))
                    ReverseRecordArray(piece.points.data(), n);
                piece.box = GetPointBounds(piece.points.data(), n);
                if (!visit(piece))
                    return;
            }
        }
    }
}
