/*
 * Sends the host's polygon records to the current exporter as polygons, polylines or hatch lines.
 * Each entry point walks its list and wraps a record in a PolyExport, which holds the converted
 * colours and pattern. The second form asks the hatch module whether a hatch id has a plain fill
 * style and falls back to computed lines if not. The slots and width index come from the plan
 * export, so nothing is written outside a running export.
 */
#include "PolyRecordExport.h"

#include "ExportedHatchLines.h"
#include "PlanExport.h"
#include "PolyRecordList.h"

#include <algorithm>

namespace dmconn {

namespace {

using Colour = const float*;

// The attributes of a record as the exporter takes them.
struct PolyExport {
    // Solid gives pattern 7, a hatch brush its own style, and anything else 0. The record is held
    // by reference and must outlive this object.
    explicit PolyExport(const PolyRecord& record)
        : p(record), line(ExportColourOf(record.outlineColour)), fill(ExportColourOf(record.fillColour)),
          pattern(record.fillKind == poly_fill::kSolid       ? kFillPatternSolid
                  : record.fillKind == poly_fill::kHatchBrush ? record.hatchStyle
                                                               : 0)
    {
    }

    // Has to be sent separately, as neither shape call carries a width. 50 hundredths give index
    // 4, a non-standard 30 gives 0.
    void Width() const { CallExporter(exporter_slot::kLineWidth, LineWidthIndexOfHundredths(p.outlineWidth)); }
    void Polyline() const
    {
        CallExporter(exporter_slot::kFillColour, Colour(fill.rgb));
        CallExporter(exporter_slot::kFillPattern, pattern);
        CallExporter(exporter_slot::kLineColour, Colour(line.rgb));
        CallExporter(exporter_slot::kLineStyle, p.outlineStyle);
        CallExporter(exporter_slot::kPolyline, p.points, p.pointCount);
    }
    // Fill flag and pattern are parameters because the second form takes them from the hatch
    // module, not from the record. A width of 0 turns the outline off.
    void Polygon(int32_t filled, int32_t fillPattern) const
    {
        CallExporter(exporter_slot::kPolygon, p.points, p.pointCount, int32_t(p.outlineWidth != 0), filled,
                     Colour(line.rgb), Colour(fill.rgb), p.outlineStyle, fillPattern);
    }
    // The outline, then the hatch lines in the fill colour; nothing when the
    // module gives no lines.
    void HatchLines(const HatchGuid& id, const HatchExportHelpers& hatch) const;

    const PolyRecord& p;
    ExportColour line;
    ExportColour fill;
    int32_t pattern;
};

void PolyExport::HatchLines(const HatchGuid& id, const HatchExportHelpers& hatch) const
{
    uint32_t handle = 0;
    if (hatch.handleOf(&id, &handle) != 0 || handle == 0)
        return;
    // Computed before the outline is sent, so that an empty result writes neither.
    const ExportedHatchLines lines(*hatch.lines, handle, p.points, p.pointCount, 0.0f);
    if (lines.Empty())
        return;
    Polyline();
    lines.Write(fill);
}

bool IsNullHatch(const HatchGuid& id)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&id);
    return std::all_of(bytes, bytes + sizeof id, [](uint8_t b) { return b == 0; });
}

} // namespace

HatchExportHelpers BoundHatchExportHelpers() { return {HatchExportEntryGroup(), HatchHandleEntry()}; }

void ExportPolyRecord(const PolyRecord& record)
{
    const PolyExport e(record);
    e.Width();
    if (IsClosed(record))
        e.Polygon(int32_t(record.fillKind == poly_fill::kSolid || record.fillKind == poly_fill::kHatchBrush), e.pattern);
    else
        e.Polyline();
}

void ExportPolyRecord2(const PolyRecord2& record, const HatchExportHelpers& hatch)
{
    const PolyRecord& polygon = record.polygon;
    // Other fills and open records do not need the hatch id and take the plain form.
    if (polygon.fillKind != poly_fill::kModuleHatch || !IsClosed(polygon)) {
        ExportPolyRecord(polygon);
        return;
    }
    const HatchGuid id = record.hatch;
    // Without an id or the module's functions the record is left out entirely, including its
    // width.
    if (IsNullHatch(id) || !hatch.lines || !hatch.handleOf)
        return;
    const PolyExport e(polygon);
    e.Width();
    uint32_t style = 0;
    // A non-zero result means no plain style was given for this id, so the hatch is written as
    // single lines. Otherwise the style either selects the outline alone or is passed on as the
    // fill pattern.
    if (hatch.lines->hatchStyleFromHatchID(id, &style) != 0)
        e.HatchLines(id, hatch);
    else if (style == kHatchStyleOutlineOnly)
        e.Polyline();
    else
        e.Polygon(int32_t(style != kHatchStyleNotFilled), int32_t(style));
}

} // namespace dmconn

using namespace dmconn;

void dqLinkKonstExportPolys(const void* context, int32_t count, PolyRecord* records, const float* matrix)
{
    // The context is only tested for null; the output goes to the exporter stored by the begin
    // call.
    if (context)
        ForEachPolyRecord(records, count, matrix, [](const PolyRecord& record) { ExportPolyRecord(record); });
}

void dqLinkKonstExportPolys2(const void* context, int32_t count, PolyRecord2* records, const float* matrix)
{
    if (!context)
        return;
    // Looked up once for the whole list.
    const HatchExportHelpers hatch = BoundHatchExportHelpers();
    ForEachPolyRecord(records, count, matrix, [&](const PolyRecord2& record) { ExportPolyRecord2(record, hatch); });
}
