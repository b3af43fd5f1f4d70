// The DXF writer library: the dxf* functions by which the main program
// writes its drawing. Each open file is a DxfWriter found by the handle that
// dxfCreateFile handed out. Every function takes that handle first (except
// dxfCreateFile) and answers non-zero on success, 0 on failure: an unknown
// handle, a call that does not fit where the file stands, a bad value.
//
// Texts come in CP1250 and are written as they are. The path of
// dxfCreateFile is CP1250 too.
//
// No exception leaves an export: each catches everything and answers 0.
#include "DrawportRecords.h"
#include "DxfWriter.h"

#include "files/CodePageText.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

using drawport::DxfWriter;

namespace {

struct OpenFiles {
    std::mutex lock;
    std::map<int32_t, std::unique_ptr<DxfWriter>> writers;
    int32_t lastHandle = 0;
};

OpenFiles& Files()
{
    static OpenFiles files;
    return files;
}

// Runs the call on the file's writer; 0 for an unknown handle or a throw.
template <typename Call>
int32_t WithFile(int32_t handle, Call call)
{
    try {
        OpenFiles& files = Files();
        std::lock_guard guard(files.lock);
        const auto found = files.writers.find(handle);
        if (found == files.writers.end())
            return 0;
        return call(*found->second) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace

#define DRAWPORT_EXPORT extern "C" __attribute__((visibility("default")))

DRAWPORT_EXPORT int32_t dxfCreateFile(const char* path)
{
    try {
        if (!path || !*path)
            return 0;
        const std::optional<QString> name = platform::DecodeCodePage(QByteArray(path), platform::kAnsiCodePage);
        if (!name)
            return 0;
        auto writer = std::make_unique<DxfWriter>();
        if (!writer->Open(*name))
            return 0;
        OpenFiles& files = Files();
        std::lock_guard guard(files.lock);
        const int32_t handle = ++files.lastHandle;
        files.writers.emplace(handle, std::move(writer));
        return handle;
    } catch (...) {
        return 0;
    }
}

// The file is closed and its handle forgotten whatever the answer.
DRAWPORT_EXPORT int32_t dxfCloseFile(int32_t file)
{
    try {
        OpenFiles& files = Files();
        std::unique_ptr<DxfWriter> writer;
        {
            std::lock_guard guard(files.lock);
            const auto found = files.writers.find(file);
            if (found == files.writers.end())
                return 0;
            writer = std::move(found->second);
            files.writers.erase(found);
        }
        return writer->Close() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

DRAWPORT_EXPORT int32_t dxfSectionBegin(int32_t file, int32_t section)
{
    return WithFile(file, [&](DxfWriter& w) { return w.BeginSection(section); });
}

DRAWPORT_EXPORT int32_t dxfSectionEnd(int32_t file)
{
    return WithFile(file, [&](DxfWriter& w) { return w.EndSection(); });
}

DRAWPORT_EXPORT int32_t dxfTableTypeBegin(int32_t file, int32_t table)
{
    return WithFile(file, [&](DxfWriter& w) { return w.BeginTable(table); });
}

DRAWPORT_EXPORT int32_t dxfTableTypeEnd(int32_t file)
{
    return WithFile(file, [&](DxfWriter& w) { return w.EndTable(); });
}

DRAWPORT_EXPORT int32_t dxfWriteParamString(int32_t file, int32_t groupCode, const char* value)
{
    return WithFile(file, [&](DxfWriter& w) { return w.ParamString(groupCode, value); });
}

DRAWPORT_EXPORT int32_t dxfWriteParamInteger(int32_t file, int32_t groupCode, int32_t value)
{
    return WithFile(file, [&](DxfWriter& w) { return w.ParamInteger(groupCode, value); });
}

DRAWPORT_EXPORT int32_t dxfWriteParamDouble(int32_t file, int32_t groupCode, double value)
{
    return WithFile(file, [&](DxfWriter& w) { return w.ParamDouble(groupCode, value); });
}

DRAWPORT_EXPORT int32_t dxfAddLayer(int32_t file, const char* name, int32_t color, const char* linetype)
{
    return WithFile(file, [&](DxfWriter& w) { return w.AddLayer(name, color, linetype); });
}

// The second text is accepted for the program's sake and not used.
DRAWPORT_EXPORT int32_t dxfSetCurrentLayer(int32_t file, const char* name, const char* /*unused*/)
{
    return WithFile(file, [&](DxfWriter& w) { return w.SetCurrentLayer(name); });
}

DRAWPORT_EXPORT int32_t dxfAddLinetype(int32_t file, const drawport::LinetypeRecord* record)
{
    return WithFile(file, [&](DxfWriter& w) { return record && w.AddLinetype(*record); });
}

DRAWPORT_EXPORT int32_t dxfAddTextStyle(int32_t file, const drawport::TextStyleRecord* record)
{
    return WithFile(file, [&](DxfWriter& w) { return record && w.AddTextStyle(*record); });
}

DRAWPORT_EXPORT int32_t dxfSetCurrentTextStyle(int32_t file, const char* name)
{
    return WithFile(file, [&](DxfWriter& w) { return w.SetCurrentTextStyle(name); });
}

DRAWPORT_EXPORT int32_t dxfLine(int32_t file, double x1, double y1, double x2, double y2)
{
    return WithFile(file, [&](DxfWriter& w) { return w.Line(x1, y1, x2, y2); });
}

DRAWPORT_EXPORT int32_t dxfPolyLine(int32_t file, const drawport::VertexRecord* vertices, int32_t count,
                                    int32_t closed)
{
    return WithFile(file, [&](DxfWriter& w) { return w.PolyLine(vertices, count, closed != 0); });
}

// The last value is accepted for the program's sake and not used.
DRAWPORT_EXPORT int32_t dxfArc(int32_t file, double cx, double cy, double radius, double startAngle,
                               double endAngle, double /*unused*/)
{
    return WithFile(file, [&](DxfWriter& w) { return w.Arc(cx, cy, radius, startAngle, endAngle); });
}

DRAWPORT_EXPORT int32_t dxfText(int32_t file, const char* text, double x1, double y1, double x2, double y2,
                                double height, double rotation, int32_t justification, double oblique,
                                const char* style)
{
    return WithFile(file, [&](DxfWriter& w) {
        return w.Text(text, x1, y1, x2, y2, height, rotation, justification, oblique, style);
    });
}

// The program binds these but never calls them; this writer does not draw
// them and answers failure.
DRAWPORT_EXPORT int32_t dxfSetCurrentColor(int32_t) { return 0; }
DRAWPORT_EXPORT int32_t dxfSetCurrentLinetype(int32_t) { return 0; }
DRAWPORT_EXPORT int32_t dxfAddDimStyle(int32_t) { return 0; }
DRAWPORT_EXPORT int32_t dxfSetCurrentDimStyle(int32_t) { return 0; }
DRAWPORT_EXPORT int32_t dxfCircle(int32_t) { return 0; }
DRAWPORT_EXPORT int32_t dxfSolid(int32_t) { return 0; }
DRAWPORT_EXPORT int32_t dxfEllipse(int32_t) { return 0; }
DRAWPORT_EXPORT int32_t dxfDimLinear(int32_t) { return 0; }
DRAWPORT_EXPORT int32_t dxfInsertBlock(int32_t) { return 0; }
DRAWPORT_EXPORT int32_t dxfBlockBegin(int32_t) { return 0; }
DRAWPORT_EXPORT int32_t dxfBlockEnd(int32_t) { return 0; }
