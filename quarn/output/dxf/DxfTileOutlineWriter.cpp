#include "DxfTileOutlineWriter.h"

#include "DrawportLib.h"

#include "kernel/PlanGeometry.h"
#include "records/CTileCount.h"
#include "records/CTileCountList.h"
#include "text/TextHelpers.h"
#include "tile/CAreaTile.h"

#include <vector>

namespace {

// The number stands this far (mm) left of and below the centroid.
constexpr double kLabelShift = 30.0;

} // namespace

QString DxfTileLayerName(const CTileCount& record)
{
    return MakeSafeName(QStringLiteral("%1_%2").arg(record.number).arg(record.title));
}

int32_t DxfTileOutlineWriter::WriteTileOutline(const CAreaTile& tile, const QPoint* points, int32_t count)
{
    if (!points || count < 1)
        return 1;
    const CTileCount* record = m_records.FindTile(tile.title, tile.brandFull, tile.supplyNumber, tile.width,
                                                  tile.height);
    if (!record) {
        ++m_failures;
        return 1;
    }

    int32_t failures = 0;
    // A polygon of fewer than three points or of no area keeps the origin.
    QPoint centroid(0, 0);
    PolygonCentroid(count, points, centroid);

    if (m_library.SetCurrentLayer(DxfTileLayerName(*record)) == 0)
        ++failures;

    std::vector<drawport::VertexRecord> vertices(static_cast<size_t>(count), drawport::VertexRecord{});
    for (int32_t i = 0; i < count; ++i) {
        const QPointF mapped = m_mapping.Map(QPointF(points[i]));
        vertices[static_cast<size_t>(i)].x = mapped.x();
        vertices[static_cast<size_t>(i)].y = mapped.y();
    }
    if (!m_library.IsLoaded() || m_library.Table().polyLine(m_library.File(), vertices.data(), count, 1) == 0)
        ++failures;

    const QPointF label = m_mapping.Map(QPointF(centroid));
    const double shift = m_mapping.Length(kLabelShift);
    if (m_library.Text(QString::number(record->number), label.x() - shift, label.y() - shift,
                       m_context.idTextHeight, m_context.idTextStyle)
        == 0)
        ++failures;

    m_failures += failures;
    return failures;
}

int32_t DxfTileOutlineWriter::WriteTileOutlines(const CAreaTile& tile, const IntPolygonList& polygons)
{
    int32_t failures = 0;
    for (const IntPolygonWithHoles& polygon : polygons) {
        failures += WriteTileOutline(tile, polygon.points.data(), static_cast<int32_t>(polygon.points.size()));
        for (const std::vector<QPoint>& hole : polygon.holes) {
            if (!hole.empty())
                failures += WriteTileOutline(tile, hole.data(), static_cast<int32_t>(hole.size()));
        }
    }
    return failures;
}
