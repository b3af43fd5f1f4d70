/*
 * Records a plan export as text so that tests can compare it line by line. Constructing
 * RecordingExporter points a shared journal pointer at its own vector, fills a callback table with
 * the free functions below and begins the export. While the export runs, the exporter's calls
 * arrive in those functions, which format their arguments and append one line each to the journal.
 * Destruction ends the export and then clears the pointer, so the recording functions may run only
 * while a recorder exists.
 */
#pragma once
// A plan export in progress through an exporter that writes each of its
// calls as one line of text ("width 5", "segment 0 0 1 1", "polygon 3
// outlined 1 ..."); colours as six hex digits rrggbb.
#include "PlanExport.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace dmconn::testing {

namespace recording_exporter {

// Borrowed from the living RecordingExporter, and null outside its lifetime. The callbacks are
// plain functions without a context argument, so they find their journal through this global.
inline std::vector<std::string>* g_journal = nullptr;

// Scales each channel by 255 and rounds to the nearest integer, halves away from zero: 1, 0.5, 0
// gives 255, 128, 0 and so "ff8000". Channels must lie in 0 to 1 to yield exactly two digits each.
inline std::string Colour(const float* rgb)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02x%02x%02x", int(std::lround(rgb[0] * 255)), int(std::lround(rgb[1] * 255)),
                  int(std::lround(rgb[2] * 255)));
    return text;
}

// %g keeps six significant digits and drops trailing zeros, so 1.0 becomes "1" and 1234567 becomes
// "1.23457e+06"; coordinates that differ only beyond that look equal in the journal.
inline std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

inline void Add(std::string line) { g_journal->push_back(std::move(line)); }

inline void LineStyle(int32_t style) { Add("style " + std::to_string(style)); }
inline void LineWidth(int32_t index) { Add("width " + std::to_string(index)); }
inline void LineColour(const float* rgb) { Add("line " + Colour(rgb)); }
inline void FillPattern(int32_t pattern) { Add("pattern " + std::to_string(pattern)); }
inline void FillColour(const float* rgb) { Add("fill " + Colour(rgb)); }
inline void Segment(const float* a, const float* b)
{
    Add("segment " + Number(a[0]) + " " + Number(a[1]) + " " + Number(b[0]) + " " + Number(b[1]));
}
// Only the point count is recorded; a test cannot see the coordinates from this line.
inline void Polyline(const float*, int32_t count) { Add("polyline " + std::to_string(count)); }
inline void Outline(const float*, int32_t count, int32_t) { Add("outline " + std::to_string(count)); }
inline void Text(const TextExportRecord* record)
{
    Add(std::string("text ") + record->text + " align " + std::to_string(record->alignment) + " style " +
        std::to_string(record->style));
}
inline void Object3D(uint32_t handle) { Add("object " + std::to_string(handle)); }
inline void Polygon(const float*, int32_t count, int32_t outlined, int32_t filled, const float* line, const float* fill,
                    int32_t style, int32_t pattern)
{
    Add("polygon " + std::to_string(count) + " outlined " + std::to_string(outlined) + " filled " +
        std::to_string(filled) + " line " + Colour(line) + " fill " + Colour(fill) + " style " + std::to_string(style) +
        " pattern " + std::to_string(pattern));
}
// The two floats after the radii and the integer after them are left out of the line.
inline void Ellipse(const float* centre, float rx, float ry, float, float, int32_t, int32_t outlined, int32_t filled,
                    const float* line, const float* fill, int32_t style, int32_t pattern)
{
    Add("ellipse " + Number(centre[0]) + " " + Number(centre[1]) + " " + Number(rx) + " " + Number(ry) + " outlined " +
        std::to_string(outlined) + " filled " + std::to_string(filled) + " line " + Colour(line) + " fill " +
        Colour(fill) + " style " + std::to_string(style) + " pattern " + std::to_string(pattern));
}

// Erases the signature so that functions of different types fit one table. The compiler no longer
// checks the match, so each function must have exactly the signature its slot is called with.
template<class Function>
ExporterFunction Slot(Function function)
{
    return reinterpret_cast<ExporterFunction>(function);
}

} // namespace recording_exporter

// Begins the export when made and ends it when gone; one at a time.
class RecordingExporter {
public:
    RecordingExporter()
    {
        using namespace recording_exporter;
        g_journal = &journal;
        ExporterCallbacks callbacks{};
        callbacks.functions[exporter_slot::kLineStyle] = Slot(&LineStyle);
        callbacks.functions[exporter_slot::kLineWidth] = Slot(&LineWidth);
        callbacks.functions[exporter_slot::kLineColour] = Slot(&LineColour);
        callbacks.functions[exporter_slot::kFillPattern] = Slot(&FillPattern);
        callbacks.functions[exporter_slot::kFillColour] = Slot(&FillColour);
        callbacks.functions[exporter_slot::kSegment] = Slot(&Segment);
        callbacks.functions[exporter_slot::kPolyline] = Slot(&Polyline);
        callbacks.functions[exporter_slot::kPolygonOutline] = Slot(&Outline);
        callbacks.functions[exporter_slot::kText] = Slot(&Text);
        callbacks.functions[exporter_slot::kObject3D] = Slot(&Object3D);
        callbacks.functions[exporter_slot::kPolygon] = Slot(&Polygon);
        callbacks.functions[exporter_slot::kEllipse] = Slot(&Ellipse);
        const ExportDescription description{"test"};
        dqLinkExportBegin(&description, &callbacks);
    }
    ~RecordingExporter()
    {
        // The export ends while the journal is still set, so a callback made during the end can
        // still be recorded.
        dqLinkExportEnd();
        recording_exporter::g_journal = nullptr;
    }
    // The global holds the address of this object's journal, which a copy would not take over.
    RecordingExporter(const RecordingExporter&) = delete;
    RecordingExporter& operator=(const RecordingExporter&) = delete;

    std::vector<std::string> journal;
};

} // namespace dmconn::testing
