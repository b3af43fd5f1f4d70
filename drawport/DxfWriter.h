#pragma once

#include "DxfRealText.h"
#include "DxfTextBlock.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace drawport {

struct LinetypeRecord;
struct TextStyleRecord;
struct VertexRecord;

// One ASCII DXF file (AutoCAD R12 layout, texts in CP1250 as
// $DWGCODEPAGE says) written call by call. Each call checks that it fits
// where the file stands (a layer only inside the LAYER table, an entity only
// inside ENTITIES, ...) and answers false without writing when it does not,
// or when a value cannot be written (a non-finite number, an empty name).
// After a write error every call answers false. Texts are written as they
// come; a line break inside one would break the file, so it is refused.
class DxfWriter {
public:
    // Creates or empties the file; false when it cannot be opened.
    bool Open(const QString& path);
    // Writes the end of the file and closes it; false when anything written
    // did not reach the file.
    bool Close();

    bool BeginSection(int32_t code);
    bool EndSection();
    bool BeginTable(int32_t code);
    bool EndTable();

    // A header variable is a group 9 name followed by its value groups.
    bool ParamString(int32_t groupCode, const char* value);
    bool ParamInteger(int32_t groupCode, int32_t value);
    bool ParamDouble(int32_t groupCode, double value);

    bool AddLinetype(const LinetypeRecord& record);
    bool AddLayer(const char* name, int32_t color, const char* linetype);
    bool AddTextStyle(const TextStyleRecord& record);
    bool SetCurrentLayer(const char* name);
    bool SetCurrentTextStyle(const char* name);

    bool Line(double x1, double y1, double x2, double y2);
    bool PolyLine(const VertexRecord* vertices, int32_t count, bool closed);
    // Angles in degrees, counter-clockwise from +x.
    bool Arc(double cx, double cy, double radius, double startAngle, double endAngle);
    // style null or empty: the current text style. justification > 0 writes
    // the second alignment point, which the horizontal justification uses.
    bool Text(const char* text, double x1, double y1, double x2, double y2, double height, double rotation,
              int32_t justification, double oblique, const char* style);

private:
    enum class Section { None, Header, Tables, Entities };

    // What every entity on the current layer starts with, made when the
    // layer is set: a tile's outline is mostly these texts.
    struct LayerTexts {
        explicit LayerTexts(std::string_view layer);
        std::string group;         // the layer's group
        std::string polylineStart; // up to the value of code 70
        std::string vertexStart;   // up to the group of code 10
        std::string sequenceEnd;   // the polyline's end
        std::string textStart;     // up to the group of code 10
    };
    // The groups of an upright text after its point (height, text, style)
    // for the values they were made of.
    struct TextTail {
        bool made = false;
        uint64_t heightBits = 0;
        std::string content;
        std::string style;
        std::string text;
    };

    // The text up to its NUL; nothing for a null text or one that holds a
    // line break.
    static std::optional<std::string_view> LineText(const char* text);
    static bool IsName(const char* text);
    static bool IsText(const char* text);
    static bool AllFinite(std::initializer_list<double> values);
    bool InEntities() const { return m_ok && m_section == Section::Entities; }

    // Appends one group to the open table's entries, or to the file.
    void Group(int32_t code, std::string_view value);
    void Group(int32_t code, int32_t value);
    void Group(int32_t code, double value);
    // A group of a real, and a point's three groups, at out.
    char* PutRealGroup(char* out, int32_t code, double value);
    template <int32_t XCode>
    char* PutPoint(char* out, double x, double y);
    // An entity's kind and the current layer, and the room they take.
    size_t EntityStartLength(std::string_view kind) const;
    char* PutEntityStart(char* out, std::string_view kind) const;
    const std::string& UprightTextTail(double height, std::string_view content, std::string_view style);
    // Takes the entity formatted up to end; false after a write error.
    bool EndEntity(char* end);
    // The open table's entries, or the file's next block.
    DxfTextBlock& Target();
    // A failed write ends all writing.
    void Write(std::string_view text);
    // Writes what has collected.
    void Flush();
    // Writes the whole blocks that have collected.
    void FlushFullBlock();

    static constexpr size_t kBlockSize = 1 << 20;

    QFile m_file;
    qint64 m_written = 0; // bytes written to the file
    bool m_ok = false;
    Section m_section = Section::None;
    int32_t m_table = 0; // the code of the open table, 0 outside
    int32_t m_tableEntries = 0;
    DxfTextBlock m_tableText; // the open table's entries, written at its end with their count
    DxfTextBlock m_buffer;    // groups not yet written
    DxfRealTextCache m_reals;
    std::string m_layerName = "0";
    LayerTexts m_layerTexts{"0"};
    TextTail m_uprightTail;
    std::string m_textStyle = "STANDARD";
};

} // namespace drawport
