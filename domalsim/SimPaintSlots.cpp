// The stand-in host's paint and plan export of the library's 2D elements:
// a story's primitives painted through the library into a PNG, and the plan
// export through an exporter that journals each of its calls; the host's own
// line and polygons through the library's line and polygon helpers, drawn
// and exported. The views the
// library asks about (HostUtilityCallbacks 0, HostModelCallbacks 53 and 325)
// have the transform of the last paint; every story is shown in every view.
#include "SimHostSlots.h"

#include "DmConnLibrary.h"
#include "ElementPainter.h"
#include "FeedbackDrawing.h"
#include "HelperRecords.h"
#include "PlanExport.h"
#include "QImageCanvas.h"
#include "SimHost.h"
#include "SlotJournal.h"
#include "HostTextCodec.h"

#include <QImageWriter>
#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <cstring>
#include <vector>

namespace domalsim {

namespace {

using namespace dmconn;

// Handed out by address, through ViewRecordOf, the line record and the draw context, so it needs
// static storage; a paint overwrites it in place, and a holder of the pointer then sees the new
// values. Until the first paint it scales by 1 and -1 with no offset.
ViewTransform g_view{1.0f, -1.0f, 0.0f, 0.0f};

void Journal(HostTable table, int slot, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Slot(SimHost::TableName(table), slot, arguments, result);
}

// Drops the signature so that unlike functions fit one table type. The compiler no longer checks
// them, so each parameter list has to match what the library calls in that slot.
template<class Function>
HostFunction Slot(Function function)
{
    return reinterpret_cast<HostFunction>(function);
}

// Fills in the transform alone and leaves the record's other fields as the caller had them. A null
// record is journaled with the result 0.
int32_t ViewRecordOf(int32_t view, HostViewRecord* record)
{
    if (record)
        record->transform = &g_view;
    Journal(HostUtilityCallbacks, 0, {view}, record ? 1 : 0);
    return record ? 1 : 0;
}

int32_t StoryShownInView(int32_t story, int32_t view)
{
    Journal(HostModelCallbacks, 53, {story, view}, 1);
    return 1;
}

// Hands the host's transform back unchanged; the handle is only journaled. If either pointer is
// null, the answer is 0 and nothing is written.
int32_t TransformOfHandle(int32_t handle, const ViewTransform* host, ViewTransform* result)
{
    const bool given = host && result;
    if (given)
        *result = *host;
    Journal(HostModelCallbacks, 325, {handle}, given ? 1 : 0);
    return given ? 1 : 0;
}

// The exporter's calls, each journaled as table "Exporter" with its slot.
double Rounded(float value) { return std::round(double(value) * 1e4) / 1e4; }
// Needs three floats. Rounding to four decimals keeps float noise out of the journal: 0.1f widens
// to 0.10000000149, becomes 1000 after scaling and rounding, and is written as 0.1.
QJsonArray Colour(const float* rgb) { return {Rounded(rgb[0]), Rounded(rgb[1]), Rounded(rgb[2])}; }
// The count is of points, not of floats: 3 points read xy[0] to xy[5] and give a flat array of six
// numbers. A count of 0 gives an empty array.
QJsonArray Points(const float* xy, int32_t count)
{
    QJsonArray points;
    for (int32_t i = 0; i < 2 * count; ++i)
        points.append(Rounded(xy[i]));
    return points;
}
// The exporter's functions return nothing, so the journaled result is a fixed 0.
void Exported(int slot, const QJsonArray& arguments) { SimHost::Current().Journal().Slot("Exporter", slot, arguments, 0); }

void ExportLineStyle(int32_t style) { Exported(exporter_slot::kLineStyle, {style}); }
void ExportLineWidth(int32_t index) { Exported(exporter_slot::kLineWidth, {index}); }
void ExportLineColour(const float* rgb) { Exported(exporter_slot::kLineColour, Colour(rgb)); }
void ExportFillPattern(int32_t pattern) { Exported(exporter_slot::kFillPattern, {pattern}); }
void ExportFillColour(const float* rgb) { Exported(exporter_slot::kFillColour, Colour(rgb)); }
void ExportSegment(const float* a, const float* b)
{
    Exported(exporter_slot::kSegment, {Rounded(a[0]), Rounded(a[1]), Rounded(b[0]), Rounded(b[1])});
}
void ExportPolyline(const float* points, int32_t count) { Exported(exporter_slot::kPolyline, Points(points, count)); }
void ExportOutline(const float* points, int32_t count, int32_t) { Exported(exporter_slot::kPolygonOutline, Points(points, count)); }
// The unnamed parameters keep the signature the slot is called with but do not reach the journal,
// so a difference in them alone does not show there.
void ExportEllipseOutline(const float* centre, float rx, float ry, float, float, int32_t, int32_t)
{
    Exported(exporter_slot::kEllipseOutline, {Rounded(centre[0]), Rounded(centre[1]), Rounded(rx), Rounded(ry)});
}
void ExportText(const TextExportRecord* record)
{
    // The text is decoded and the fields are copied during the call, so nothing here depends on
    // the record afterwards. The style is widened to qint64 so that a value with the top bit set
    // stays positive.
    Exported(exporter_slot::kText, {Rounded(record->x), Rounded(record->y), DecodeHostText(record->text),
                                    record->alignment, qint64(record->style)});
}
void ExportObject3D(uint32_t handle) { Exported(exporter_slot::kObject3D, {qint64(handle)}); }
// Both colours are read whatever the outlined and filled flags say, so both pointers have to be
// valid even for a polygon without a fill.
void ExportPolygon(const float* points, int32_t count, int32_t outlined, int32_t filled, const float* line,
                   const float* fill, int32_t style, int32_t pattern)
{
    Exported(exporter_slot::kPolygon,
             {Points(points, count), outlined, filled, Colour(line), Colour(fill), style, pattern});
}
void ExportEllipse(const float* centre, float rx, float ry, float, float, int32_t, int32_t outlined, int32_t filled,
                   const float* line, const float* fill, int32_t style, int32_t pattern)
{
    Exported(exporter_slot::kEllipse, {Rounded(centre[0]), Rounded(centre[1]), Rounded(rx), Rounded(ry), outlined,
                                       filled, Colour(line), Colour(fill), style, pattern});
}

// The table starts zeroed, so a slot not set below stays null. The functions carry no context of
// their own; they reach the journal through SimHost::Current().
ExporterCallbacks RecordingExporter()
{
    ExporterCallbacks exporter{};
    const auto set = [&](int slot, auto function) { exporter.functions[slot] = reinterpret_cast<ExporterFunction>(function); };
    set(exporter_slot::kLineStyle, &ExportLineStyle);
    set(exporter_slot::kLineWidth, &ExportLineWidth);
    set(exporter_slot::kLineColour, &ExportLineColour);
    set(exporter_slot::kFillPattern, &ExportFillPattern);
    set(exporter_slot::kFillColour, &ExportFillColour);
    set(exporter_slot::kSegment, &ExportSegment);
    set(exporter_slot::kPolyline, &ExportPolyline);
    set(exporter_slot::kPolygonOutline, &ExportOutline);
    set(exporter_slot::kEllipseOutline, &ExportEllipseOutline);
    set(exporter_slot::kText, &ExportText);
    set(exporter_slot::kObject3D, &ExportObject3D);
    set(exporter_slot::kPolygon, &ExportPolygon);
    set(exporter_slot::kEllipse, &ExportEllipse);
    return exporter;
}

// QSaveFile writes to a temporary file and replaces the target only in commit(). If the image
// cannot be written, commit() is skipped and a PNG already at the path stays as it was.
bool WritePng(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "png");
    return writer.write(image) && file.commit();
}

// The host's own drawing for the line and polygon helpers: one line and a
// list of polygons (second form), their points kept alive beside them.
struct HelperDrawing {
    LineRecord line{};
    uint32_t lineFlags = 0;
    std::vector<PolyRecord2> polygons;
    // Each polygon record points into the inner vector of the same index. Growing the outer
    // vector, or moving the whole struct, moves the inner vectors but keeps their buffers, so the
    // pointers hold; a copy of the struct would still point at the original's points.
    std::vector<std::vector<float>> points;
};

// Reads through a 64-bit integer because a colour such as 4278190080 (0xFF000000) is beyond int,
// for which toInt() would give 0. A missing key gives 0.
uint32_t Colour32(const QJsonObject& object, const char* key) { return uint32_t(object.value(QLatin1String(key)).toInteger()); }

// {"from":[x, y], "to":[x, y] (device units), "style", "width" (mm), "colour", "background", "flags"}
// and per polygon {"points":[x, y, ...], "style", "width" (1/100 mm), "colour", "fill", "hatchStyle",
// "fillColour", "backgroundMode", "backgroundColour", "hatch": 32 hex digits}.
HelperDrawing HelperDrawingOf(const QJsonObject& line, const QJsonArray& polygons)
{
    HelperDrawing drawing;
    // A missing key gives an empty array, and at() beyond its end an undefined value, so absent
    // coordinates become 0.
    const QJsonArray from = line.value(QLatin1String("from")).toArray();
    const QJsonArray to = line.value(QLatin1String("to")).toArray();
    // The canvas stays null until RunHelpers has created one. The transform is the address of
    // g_view, so the line follows whatever g_view holds when it is drawn.
    drawing.line = LineRecord{float(from.at(0).toDouble()), float(from.at(1).toDouble()), float(to.at(0).toDouble()),
                              float(to.at(1).toDouble()), line.value(QLatin1String("style")).toInt(),
                              float(line.value(QLatin1String("width")).toDouble()), nullptr, &g_view,
                              Colour32(line, "colour"), Colour32(line, "background")};
    drawing.lineFlags = Colour32(line, "flags");
    for (const QJsonValue& value : polygons) {
        const QJsonObject polygon = value.toObject();
        std::vector<float>& points = drawing.points.emplace_back();
        for (const QJsonValue& coordinate : polygon.value(QLatin1String("points")).toArray())
            points.push_back(float(coordinate.toDouble()));
        PolyRecord2 record{};
        // The address of the points is taken only after the last push_back, which could have moved
        // the buffer. An odd coordinate at the end is not counted: 7 numbers make 3 points.
        record.polygon = PolyRecord{polygon.value(QLatin1String("style")).toInt(),
                                    polygon.value(QLatin1String("width")).toInt(),
                                    Colour32(polygon, "colour"),
                                    int32_t(points.size() / 2),
                                    points.data(),
                                    uint8_t(polygon.value(QLatin1String("fill")).toInt()),
                                    polygon.value(QLatin1String("hatchStyle")).toInt(),
                                    Colour32(polygon, "fillColour"),
                                    uint8_t(polygon.value(QLatin1String("backgroundMode")).toInt()),
                                    Colour32(polygon, "backgroundColour")};
        // The hatch is copied only if the decoded bytes fill the field exactly, which 32 hex
        // digits do; with any other length it keeps the zeros of the fresh record.
        const QByteArray hatch = QByteArray::fromHex(polygon.value(QLatin1String("hatch")).toString().toLatin1());
        if (hatch.size() == int(sizeof record.hatch))
            std::memcpy(&record.hatch, hatch.constData(), sizeof record.hatch);
        drawing.polygons.push_back(record);
    }
    return drawing;
}

// Draws the line and the polygons into a PNG, then exports them; the count of polygons.
std::optional<qint64> RunHelpers(const QJsonArray& args, const DmConnLibrary& library)
{
    // The exports are found by name and cast, so these signatures have to agree with the library's
    // by hand.
    const auto drawLine = reinterpret_cast<void (*)(const LineRecord*, uint32_t)>(library.Export("dqLinkKonstDrawOneLineEx"));
    const auto drawPolys = reinterpret_cast<void (*)(Canvas*, const ViewTransform*, int32_t, PolyRecord2*, int32_t,
                                                     const float*)>(library.Export("dqLinkKonstDrawPolys2"));
    const auto exportLine = reinterpret_cast<void (*)(const LineRecord*)>(library.Export("dqLinkKonstExportOneLine"));
    const auto exportPolys = reinterpret_cast<void (*)(const void*, int32_t, PolyRecord2*, const float*)>(
        library.Export("dqLinkKonstExportPolys2"));
    const auto begin = reinterpret_cast<int32_t (*)(const ExportDescription*, const ExporterCallbacks*)>(
        library.Export("dqLinkExportBegin"));
    const auto end = reinterpret_cast<void (*)()>(library.Export("dqLinkExportEnd"));
    const int width = args.at(1).toInt();
    const int height = args.at(2).toInt();
    // Everything is checked before g_view, the file or the export is touched, so a refused call
    // leaves no trace. A size that is not a number reads as 0 and is refused here too.
    if (!drawLine || !drawPolys || !exportLine || !exportPolys || !begin || !end || width <= 0 || height <= 0
        || width > 8192 || height > 8192)
        return std::nullopt;
    // Set before any drawing, because the line's record points at g_view and the view slots answer
    // from it while the library paints.
    g_view = ViewTransform{float(args.at(3).toDouble()), float(args.at(4).toDouble()), float(args.at(5).toDouble()),
                           float(args.at(6).toDouble())};
    HelperDrawing drawing = HelperDrawingOf(args.at(7).toObject(), args.at(8).toArray());
    const auto count = int32_t(drawing.polygons.size());
    QImageCanvas canvas(width, height);
    // The canvas is a local, so the line record must not be used after this function returns.
    drawing.line.canvas = &canvas;
    drawLine(&drawing.line, drawing.lineFlags);
    drawPolys(&canvas, &g_view, count, drawing.polygons.data(), 0, nullptr);
    const bool written = WritePng(canvas.Image(), args.at(0).toString());

    const ExporterCallbacks exporter = RecordingExporter();
    const ExportDescription description{"domalsim"};
    // The library gets the addresses of two locals here, so both have to live until end() has run.
    begin(&description, &exporter);
    exportLine(&drawing.line);
    exportPolys(&description, count, drawing.polygons.data(), nullptr);
    end();
    // The export has run even if the PNG failed, so its calls are in the journal either way. The
    // -1 tells a failed write from an empty list of polygons, which gives 0.
    return written ? qint64(count) : -1;
}

} // namespace

// Indexing does not grow a table, so the model table must already have at least 326 entries for
// slot 325.
void InstallPaintSlots(HostTables& tables)
{
    tables[HostUtilityCallbacks][0] = Slot(&ViewRecordOf);
    tables[HostModelCallbacks][53] = Slot(&StoryShownInView);
    tables[HostModelCallbacks][325] = Slot(&TransformOfHandle);
}

Canvas& FeedbackCanvas()
{
    // The host prepares the canvas for XOR drawing once.
    struct XorCanvas {
        QImageCanvas canvas{1024, 1024};
        XorCanvas() { canvas.SetROP2(kRopXorPen); }
    };
    // Built at the first call and shared by all later ones. XOR drawing relies on that: the same
    // shape drawn a second time on the same canvas restores the pixels beneath it.
    static XorCanvas feedback;
    return feedback.canvas;
}

// An action is taken only if its name and the shape of its arguments both fit. An empty result
// stands for an unknown action as well as for a missing export or a bad size, so the caller cannot
// tell these apart.
std::optional<qint64> RunPaintAction(const QString& action, const QJsonArray& args, const DmConnLibrary& library)
{
    if (action == QLatin1String("png") && args.size() == 8 && args.at(0).isString()) {
        // [path, width, height, scaleX, scaleY, offsetX, offsetY, story]
        const auto draw = reinterpret_cast<void (*)(uint32_t, const DrawContext*)>(library.Export("dqLinkKonstObjDrawInDC"));
        const int width = args.at(1).toInt();
        const int height = args.at(2).toInt();
        if (!draw || width <= 0 || height <= 0 || width > 8192 || height > 8192)
            return std::nullopt;
        g_view = ViewTransform{float(args.at(3).toDouble()), float(args.at(4).toDouble()), float(args.at(5).toDouble()),
                               float(args.at(6).toDouble())};
        QImageCanvas canvas(width, height);
        // The right and bottom edges name the last pixel, not the one after it: a canvas 640 wide
        // has its right edge at 639.
        const DeviceRect clip{0, 0, width - 1, height - 1};
        const DrawContext context{&canvas, &g_view, &clip, 0, 1};
        qint64 painted = 0;
        // PlanPrimitives returns its own list from back to front, so later primitives paint over
        // earlier ones, and a slot called during a draw can reorder the plan without upsetting
        // this loop.
        for (uint32_t handle : PlanPrimitives(args.at(7).toInt())) {
            draw(handle, &context);
            ++painted;
        }
        // A story without primitives still writes a blank PNG and gives 0; -1 means that the file
        // could not be written.
        return WritePng(canvas.Image(), args.at(0).toString()) ? painted : -1;
    }
    if (action == QLatin1String("export") && args.size() == 1 && args.at(0).isDouble()) {
        // [story]: every primitive of the story, between the export's begin and end.
        const auto begin = reinterpret_cast<int32_t (*)(const ExportDescription*, const ExporterCallbacks*)>(
            library.Export("dqLinkExportBegin"));
        const auto write = reinterpret_cast<void (*)(uint32_t)>(library.Export("dqLinkExportKonstObj"));
        const auto end = reinterpret_cast<void (*)()>(library.Export("dqLinkExportEnd"));
        // All three are checked before begin, so an export is not started that could not be ended.
        if (!begin || !write || !end)
            return std::nullopt;
        const ExporterCallbacks exporter = RecordingExporter();
        const ExportDescription description{"domalsim"};
        begin(&description, &exporter);
        qint64 written = 0;
        for (uint32_t handle : PlanPrimitives(args.at(0).toInt())) {
            write(handle);
            ++written;
        }
        end();
        return written;
    }
    // Only the types of the path, the line and the polygon list are checked here; RunHelpers
    // checks the size.
    if (action == QLatin1String("helpers") && args.size() == 9 && args.at(0).isString() && args.at(7).isObject()
        && args.at(8).isArray())
        return RunHelpers(args, library);
    return std::nullopt;
}

} // namespace domalsim
