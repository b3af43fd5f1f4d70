#pragma once

#include "CQuarnSettings.h"
#include "DxfPlanMapping.h"
#include "contour/OutlineList.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class CContourSegment;
class CTileArea;
class CTileAreaList;
class CTileCountList;
class DrawportLib;

// What the drawing shows besides the options.
struct DxfDrawingContent {
    const OutlineList* walls = nullptr;
    const OutlineList* openings = nullptr;
    const CTileAreaList* areas = nullptr;
    // One layer and one legend line per record, in list order.
    const CTileCountList* records = nullptr;
    // Writes the tiles of the area, right after its outline, for each area
    // whose tiles the drawing shows.
    std::function<void(const CTileArea&)> writeTiles;
    QSize workspace;
    // Cut tiles are drawn as their parts on the wall: the legend ends with
    // the line that says which part of a tile carries its number.
    bool cutTilesInParts = false;
    // The legend's second line: title, date, company and program.
    QString projectLine;
    // Font files of the two text styles, as the styles name them.
    QString legendFontFile;
    QString idFontFile;
};

// Writes the laying plan into the open file of the library: the header, the
// line type, layer and style tables, the wall and opening outlines, the
// tile area outlines, each followed by the tiles that the area's laying
// handed over, the legend, and closes the file. Every call that fails, or that cannot be made
// without the library, is counted, and writing goes on.
class DxfDrawingExport {
public:
    static constexpr char kIdStyle[] = "Style_ID";
    static constexpr char kLegendStyle[] = "Style_Key";

    DxfDrawingExport(DrawportLib& library, const CQuarnSettings::DxfDrawing& options);

    // Whether the area's outline is drawn, and its tiles after it.
    static bool DrawsOutline(const CTileArea& area);
    static bool DrawsTiles(const CTileArea& area);

    // The number of failed calls (0 when all succeeded); -1 without an open
    // file.
    int32_t Write(const DxfDrawingContent& content);

private:
    void Count(int32_t result);
    void WriteHeader(QSize workspace);
    void WriteTables(const DxfDrawingContent& content);
    void WriteLinetype(const QString& name, const QString& description, const std::vector<double>& elements,
                       double total);
    void WriteLayer(const QString& name, int32_t color);
    void WriteTextStyle(const QString& name, const QString& fontFile, double height);
    void WriteOutlines(const OutlineList& outlines);
    void WriteSegment(const CContourSegment& segment);
    void WritePolyline(const std::vector<QPointF>& points, bool closed);
    void WriteAreas(const DxfDrawingContent& content);
    void WriteLegend(const DxfDrawingContent& content);
    // The direction from the centre to the point, degrees counter-clockwise
    // from +x in the drawing (y up).
    static double ArcAngle(QPoint centre, QPoint point);

    DrawportLib& m_library;
    const CQuarnSettings::DxfDrawing& m_options;
    DxfPlanMapping m_mapping;
    int32_t m_failures = 0;
};
