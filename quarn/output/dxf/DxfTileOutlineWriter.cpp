#include "DxfTileOutlineWriter.h"

#include "DrawportLib.h"

#include "kernel/PlanGeometry.h"
#include "records/CTileCount.h"
#include "records/CTileCountList.h"
#include "text/TextHelpers.h"
#include "tile/CAreaTile.h"

#include <cmath>


namespace {

// The number stands this far (mm) left of and below the centroid.
constexpr double kLabelShift = 30.0;

} // namespace

QString DxfTileLayerName(const CTileCount& record)
{
    return MakeSafeName(QStringLiteral("%1_%2").arg(record.number).arg(record.title));
}

// Tiles come record by record as the laying walks an area: the last
// record's texts are at hand without a look-up.
const DxfTileOutlineWriter::RecordTexts& DxfTileOutlineWriter::TextsOf(const CTileCount& record)
{
    if (&record == m_lastRecord)
        return *m_lastTexts;
    auto found = m_recordTexts.find(&record);
    if (found == m_recordTexts.end())
        found = m_recordTexts.insert(&record, {m_library.Ansi(DxfTileLayerName(record)),
                                               m_library.Ansi(QString::number(record.number))});
    m_lastRecord = &record;
    m_lastTexts = &*found;
    return *found;
}

const CTileCount* DxfTileOutlineWriter::RecordOf(const CAreaTile& tile)
{
    if (&tile != m_lastTile) {
        m_lastTile = &tile;
        m_lastTileRecord = m_records.FindTile(tile.title, tile.brandFull, tile.supplyNumber, tile.width, tile.height);
    }
    return m_lastTileRecord;
}

int32_t DxfTileOutlineWriter::WriteTileOutline(const CAreaTile& tile, const QPointF* points, int32_t count,
                                               bool numbered)
{
    if (!points || count < 1)
        return 1;
    const CTileCount* record = RecordOf(tile);
    if (!record) {
        ++m_failures;
        return 1;
    }
    if (!m_idStyleConverted) {
        m_idStyle = m_library.Ansi(m_context.idTextStyle);
        m_idStyleConverted = true;
    }
    const RecordTexts& texts = TextsOf(*record);

    int32_t failures = 0;
    if (m_library.SetCurrentLayer(texts.layer) == 0)
        ++failures;

    m_vertices.assign(static_cast<size_t>(count), drawport::VertexRecord{});
    for (int32_t i = 0; i < count; ++i) {
        const QPointF mapped = m_mapping.Map(points[i]);
        m_vertices[static_cast<size_t>(i)].x = mapped.x();
        m_vertices[static_cast<size_t>(i)].y = mapped.y();
    }
    if (!m_library.IsLoaded() || m_library.Table().polyLine(m_library.File(), m_vertices.data(), count, 1) == 0)
        ++failures;
    if (numbered && !WriteNumber(texts, points, count))
        ++failures;

    m_failures += failures;
    return failures;
}

// A polygon of fewer than three points or of no area keeps the origin;
// the number stands at whole units, as the centroid truncated.
bool DxfTileOutlineWriter::WriteNumber(const RecordTexts& texts, const QPointF* points, int32_t count)
{
    QPointF centroid(0, 0);
    PolygonCentroid(count, points, centroid);
    centroid = QPointF(std::trunc(centroid.x()), std::trunc(centroid.y()));
    const QPointF label = m_mapping.Map(centroid);
    const double shift = m_mapping.Length(kLabelShift);
    return m_library.Text(texts.number, label.x() - shift, label.y() - shift, m_context.idTextHeight, m_idStyle) != 0;
}
