#pragma once

#include "DrawportRecords.h"
#include "DxfPlanMapping.h"
#include "laying/IDxfTileWriter.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct CTileCount;
class CTileCountList;
class DrawportLib;

// What the tile outlines are labelled with: the height of the tile numbers
// in drawing units and their text style.
struct DxfTextContext {
    double idTextHeight = 0.0;
    int32_t unitDivisor = 1;
    QString idTextStyle;
};

// The layer of a tile record: "<number>_<title>" made safe for DXF.
QString DxfTileLayerName(const CTileCount& record);

// Writes each tile that the laying hands over while the DXF export runs:
// on its record's layer a closed polyline of the outline and, with the
// outline that carries it, the record's number 30 mm left of and below the
// outline's centroid. Every failed call,
// and every tile that has no record (it is skipped), is counted in
// Failures(), which the export adds to its own count.
class DxfTileOutlineWriter final : public IDxfTileWriter
{
public:
    DxfTileOutlineWriter(DrawportLib& library, CTileCountList& records, const DxfTextContext& context,
                         DxfPlanMapping mapping)
        : m_library(library), m_records(records), m_context(context), m_mapping(mapping)
    {
    }

    int32_t WriteTileOutline(const CAreaTile& tile, const QPointF* points, int32_t count, bool numbered) override;

    int32_t Failures() const { return m_failures; }

private:
    // A record's layer name and number in the library's code page, made
    // once for all its tiles; null when a text cannot be converted.
    struct RecordTexts {
        std::optional<QByteArray> layer;
        std::optional<QByteArray> number;
    };
    const RecordTexts& TextsOf(const CTileCount& record);
    // The tile's record; null when the tile has none.
    const CTileCount* RecordOf(const CAreaTile& tile);
    // The number at the outline's centroid; false when the call failed.
    bool WriteNumber(const RecordTexts& texts, const QPointF* points, int32_t count);

    DrawportLib& m_library;
    CTileCountList& m_records;
    const DxfTextContext& m_context;
    DxfPlanMapping m_mapping;
    int32_t m_failures = 0;
    QHash<const CTileCount*, RecordTexts> m_recordTexts;
    // The texts found last; an insertion moves the hash's values, after
    // which these are set anew.
    const CTileCount* m_lastRecord = nullptr;
    const RecordTexts* m_lastTexts = nullptr;
    // The tile looked up last and its record: tiles come in runs of one
    // tile object, and the records do not change while the tiles are
    // written.
    const CAreaTile* m_lastTile = nullptr;
    const CTileCount* m_lastTileRecord = nullptr;
    std::optional<QByteArray> m_idStyle;
    bool m_idStyleConverted = false;
    std::vector<drawport::VertexRecord> m_vertices;
};
