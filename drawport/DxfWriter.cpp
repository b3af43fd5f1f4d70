#include "DxfWriter.h"

#include "DrawportRecords.h"
#include "DxfRealText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include <fcntl.h>

#include <fcntl.h>

namespace drawport {
namespace {

const char* SectionName(int32_t code)
{
    switch (code) {
    case kSectionHeader:
        return "HEADER";
    case kSectionTables:
        return "TABLES";
    case kSectionEntities:
        return "ENTITIES";
    default:
        return nullptr;
    }
}

const char* TableName(int32_t code)
{
    switch (code) {
    case kTableLayer:
        return "LAYER";
    case kTableLinetype:
        return "LTYPE";
    case kTableStyle:
        return "STYLE";
    default:
        return nullptr;
    }
}

// A fixed-size text field of a record, which need not end in a NUL.
std::string_view Field(const char* field, size_t size) { return {field, strnlen(field, size)}; }

constexpr size_t kLongestCode = 16; // the digits of an int32_t, CR LF
// A group with a whole-number or a real value, its line breaks included.
constexpr size_t kLongestIntegerGroup = 2 * kLongestCode;
constexpr size_t kLongestRealGroup = kLongestCode + kLongestRealText + 2;
// The three groups of a point.
constexpr size_t kLongestPoint = 3 * kLongestRealGroup;

// Copies a text of a few dozen characters, the most a group holds as a rule,
// without a call: the library's copy routine costs more to call here than
// copying takes, and the writer calls it for every layer group and vertex.
// Two overlapping copies of a fixed size cover a text between that size and
// twice it; nothing is read or written beyond the text.
inline char* PutText(char* out, std::string_view text)
{
    const char* from = text.data();
    const size_t n = text.size();
    if (n >= 16) {
        size_t i = 0;
        for (; i + 16 < n; i += 16)
            std::memcpy(out + i, from + i, 16);
        std::memcpy(out + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(out, from, 8);
        std::memcpy(out + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(out, from, 4);
        std::memcpy(out + n - 4, from + n - 4, 4);
    } else {
        for (size_t i = 0; i < n; ++i)
            out[i] = from[i];
    }
    return out + n;
}

char* PutLineEnd(char* out)
{
    out[0] = '\r';
    out[1] = '\n';
    return out + 2;
}

char* PutLongCode(char* out, int32_t code)
{
    return PutLineEnd(std::to_chars(out, out + 11, code).ptr);
}

// Group codes stand right-aligned in three columns, lines end in CR LF.
// Groups are formatted in place at the end of their block and reach the
// file in large blocks. The entities' codes are constants below 100, which
// this folds into five characters.
inline char* PutCode(char* out, int32_t code)
{
    if (code < 0 || code >= 100)
        return PutLongCode(out, code);
    out[0] = ' ';
    out[1] = code < 10 ? ' ' : static_cast<char>('0' + code / 10);
    out[2] = static_cast<char>('0' + code % 10);
    return PutLineEnd(out + 3);
}

char* PutGroup(char* out, int32_t code, std::string_view value)
{
    return PutLineEnd(PutText(PutCode(out, code), value));
}

char* PutGroup(char* out, int32_t code, int32_t value)
{
    return PutLineEnd(std::to_chars(PutCode(out, code), out + kLongestIntegerGroup, value).ptr);
}

} // namespace

// A polyline's own point is (0, 0); its code 70 says whether it is closed.
DxfWriter::LayerTexts::LayerTexts(std::string_view layer)
    : group(std::string("  8\r\n").append(layer).append("\r\n")),
      polylineStart(std::string("  0\r\nPOLYLINE\r\n")
                        .append(group)
                        .append(" 66\r\n1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n 70\r\n")),
      vertexStart(std::string("  0\r\nVERTEX\r\n").append(group)),
      sequenceEnd(std::string("  0\r\nSEQEND\r\n").append(group)),
      textStart(std::string("  0\r\nTEXT\r\n").append(group))
{
}

bool DxfWriter::Open(const QString& path)
{
    m_file.setFileName(path);
    // The writer collects its own blocks: no second buffer in between.
    m_ok = m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    m_written = 0;
    m_buffer.Room(kBlockSize * 2);
    return m_ok;
}

bool DxfWriter::Close()
{
    if (!m_file.isOpen())
        return false;
    Group(0, "EOF");
    Flush();
    const bool flushed = m_ok && m_file.flush();
    m_file.close();
    const bool written = flushed && m_file.error() == QFileDevice::NoError;
    m_ok = false;
    return written;
}

std::optional<std::string_view> DxfWriter::LineText(const char* text)
{
    if (!text)
        return std::nullopt;
    const char* end = text;
    while (*end != '\0' && *end != '\r' && *end != '\n')
        ++end;
    if (*end != '\0')
        return std::nullopt;
    return std::string_view(text, static_cast<size_t>(end - text));
}

bool DxfWriter::IsName(const char* text)
{
    const std::optional<std::string_view> line = LineText(text);
    return line && !line->empty();
}

bool DxfWriter::IsText(const char* text) { return LineText(text).has_value(); }

bool DxfWriter::AllFinite(std::initializer_list<double> values)
{
    for (const double value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

// The blocks each write fills are reserved for it first: the file system
// then places them at once instead of reserving and placing them a page at
// a time, and writing, closing and renaming the file cost the writer about
// a third less. A file system that reserves no blocks (fallocate refused)
// takes the write as it comes; a failed write fails as before.
void DxfWriter::Write(std::string_view text)
{
    if (!m_ok || text.empty())
        return;
    const auto size = static_cast<qint64>(text.size());
    fallocate(m_file.handle(), 0, m_written, size);
    if (m_file.write(text.data(), size) != size)
        m_ok = false;
    m_written += size;
}

void DxfWriter::Flush()
{
    Write(m_buffer.View());
    m_buffer.Clear();
}

DxfTextBlock& DxfWriter::Target() { return m_table != 0 ? m_tableText : m_buffer; }

void DxfWriter::Group(int32_t code, std::string_view value)
{
    DxfTextBlock& target = Target();
    target.Commit(PutGroup(target.Room(kLongestCode + value.size() + 2), code, value));
    FlushFullBlock();
}

void DxfWriter::Group(int32_t code, int32_t value)
{
    DxfTextBlock& target = Target();
    target.Commit(PutGroup(target.Room(kLongestIntegerGroup), code, value));
    FlushFullBlock();
}

void DxfWriter::Group(int32_t code, double value)
{
    DxfTextBlock& target = Target();
    target.Commit(PutRealGroup(target.Room(kLongestRealGroup), code, value));
    FlushFullBlock();
}

char* DxfWriter::PutRealGroup(char* out, int32_t code, double value)
{
    return PutLineEnd(m_reals.Put(PutCode(out, code), value));
}

// The three groups of a point in the plane: x, y (code + 10) and a z of 0
// (code + 20). The codes are constants, which the formatting of a code then
// folds into a few stores: a tile's outline writes five points.
template <int32_t XCode>
char* DxfWriter::PutPoint(char* out, double x, double y)
{
    out = PutLineEnd(m_reals.Put(PutCode(out, XCode), x));
    out = PutLineEnd(m_reals.Put(PutCode(out, XCode + 10), y));
    return PutText(PutCode(out, XCode + 20), "0.0\r\n");
}

// Whole blocks only, so that every write starts at a multiple of the block
// size in the file: the page cache then takes it in large pieces.
void DxfWriter::FlushFullBlock()
{
    const size_t whole = m_buffer.Size() / kBlockSize * kBlockSize;
    if (whole == 0)
        return;
    Write(m_buffer.View().substr(0, whole));
    m_buffer.DropFront(whole);
}

bool DxfWriter::BeginSection(int32_t code)
{
    const char* name = SectionName(code);
    if (!m_ok || m_section != Section::None || !name)
        return false;
    Group(0, "SECTION");
    Group(2, name);
    switch (code) {
    case kSectionHeader:
        m_section = Section::Header;
        Group(9, "$ACADVER");
        Group(1, "AC1009");
        Group(9, "$DWGCODEPAGE");
        Group(3, "ANSI_1250");
        break;
    case kSectionTables:
        m_section = Section::Tables;
        break;
    default:
        m_section = Section::Entities;
        break;
    }
    return m_ok;
}

bool DxfWriter::EndSection()
{
    if (!m_ok || m_section == Section::None || m_table != 0)
        return false;
    Group(0, "ENDSEC");
    m_section = Section::None;
    return m_ok;
}

bool DxfWriter::BeginTable(int32_t code)
{
    if (!m_ok || m_section != Section::Tables || m_table != 0 || !TableName(code))
        return false;
    m_table = code;
    m_tableEntries = 0;
    m_tableText.Clear();
    return true;
}

bool DxfWriter::EndTable()
{
    if (!m_ok || m_table == 0)
        return false;
    const int32_t code = m_table;
    m_table = 0;
    Group(0, "TABLE");
    Group(2, TableName(code));
    Group(70, m_tableEntries);
    m_buffer.Append(m_tableText.View());
    m_tableText.Clear();
    Group(0, "ENDTAB");
    return m_ok;
}

bool DxfWriter::ParamString(int32_t groupCode, const char* value)
{
    if (!m_ok || m_section != Section::Header || !IsText(value))
        return false;
    Group(groupCode, value);
    return m_ok;
}

bool DxfWriter::ParamInteger(int32_t groupCode, int32_t value)
{
    if (!m_ok || m_section != Section::Header)
        return false;
    Group(groupCode, value);
    return m_ok;
}

bool DxfWriter::ParamDouble(int32_t groupCode, double value)
{
    if (!m_ok || m_section != Section::Header || !AllFinite({value}))
        return false;
    Group(groupCode, value);
    return m_ok;
}

bool DxfWriter::AddLinetype(const LinetypeRecord& record)
{
    const std::string name(Field(record.name, sizeof(record.name)));
    const std::string description(Field(record.description, sizeof(record.description)));
    const int32_t count = record.elementCount;
    if (!m_ok || m_table != kTableLinetype || !IsName(name.c_str()) || !IsText(description.c_str()) || count < 0
        || count > kMaxLinetypeElements || !AllFinite({record.totalLength}))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!AllFinite({record.elements[i]}))
            return false;
    }
    Group(0, "LTYPE");
    Group(2, name);
    Group(70, 0);
    Group(3, description);
    Group(72, 65); // the alignment code every line type has
    Group(73, count);
    Group(40, record.totalLength);
    for (int32_t i = 0; i < count; ++i)
        Group(49, record.elements[i]);
    ++m_tableEntries;
    return true;
}

bool DxfWriter::AddLayer(const char* name, int32_t color, const char* linetype)
{
    if (!m_ok || m_table != kTableLayer || !IsName(name) || !IsName(linetype) || color < 1 || color > 255)
        return false;
    Group(0, "LAYER");
    Group(2, name);
    Group(70, 0);
    Group(62, color);
    Group(6, linetype);
    ++m_tableEntries;
    return true;
}

bool DxfWriter::AddTextStyle(const TextStyleRecord& record)
{
    const std::string name(Field(record.name, sizeof(record.name)));
    const std::string font(Field(record.fontFile, sizeof(record.fontFile)));
    if (!m_ok || m_table != kTableStyle || !IsName(name.c_str()) || !IsName(font.c_str())
        || !AllFinite({record.widthFactor, record.textHeight}))
        return false;
    Group(0, "STYLE");
    Group(2, name);
    Group(70, 0);
    Group(40, record.textHeight);
    Group(41, record.widthFactor);
    Group(50, 0.0);
    Group(71, 0);
    Group(42, record.textHeight);
    Group(3, font);
    Group(4, "");
    ++m_tableEntries;
    return true;
}

bool DxfWriter::SetCurrentLayer(const char* name)
{
    if (!m_ok || !name)
        return false;
    // Tiles of one record set its layer one after another.
    if (m_layerName == name)
        return true;
    if (!IsName(name))
        return false;
    m_layerName = name;
    m_layerTexts = LayerTexts(name);
    return true;
}

bool DxfWriter::SetCurrentTextStyle(const char* name)
{
    if (!m_ok || !IsName(name))
        return false;
    m_textStyle = name;
    return true;
}

// An entity is formatted whole into room reserved for its longest text.
size_t DxfWriter::EntityStartLength(std::string_view kind) const
{
    return kLongestCode + kind.size() + 2 + m_layerTexts.group.size();
}

char* DxfWriter::PutEntityStart(char* out, std::string_view kind) const
{
    return PutText(PutGroup(out, 0, kind), m_layerTexts.group);
}

bool DxfWriter::EndEntity(char* end)
{
    m_buffer.Commit(end);
    FlushFullBlock();
    return m_ok;
}

bool DxfWriter::Line(double x1, double y1, double x2, double y2)
{
    if (!InEntities() || !AllFinite({x1, y1, x2, y2}))
        return false;
    constexpr std::string_view kind = "LINE";
    char* out = m_buffer.Room(EntityStartLength(kind) + 2 * kLongestPoint);
    out = PutEntityStart(out, kind);
    out = PutPoint<10>(out, x1, y1);
    return EndEntity(PutPoint<11>(out, x2, y2));
}

bool DxfWriter::PolyLine(const VertexRecord* vertices, int32_t count, bool closed)
{
    if (!InEntities() || !vertices || count < 1)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!AllFinite({vertices[i].x, vertices[i].y}))
            return false;
    }
    char* out = m_buffer.Room(m_layerTexts.polylineStart.size() + 3
                              + static_cast<size_t>(count) * (m_layerTexts.vertexStart.size() + kLongestPoint)
                              + m_layerTexts.sequenceEnd.size());
    out = PutText(out, m_layerTexts.polylineStart);
    out = PutText(out, closed ? "1\r\n" : "0\r\n");
    for (int32_t i = 0; i < count; ++i)
        out = PutPoint<10>(PutText(out, m_layerTexts.vertexStart), vertices[i].x, vertices[i].y);
    return EndEntity(PutText(out, m_layerTexts.sequenceEnd));
}

bool DxfWriter::Arc(double cx, double cy, double radius, double startAngle, double endAngle)
{
    if (!InEntities() || !AllFinite({cx, cy, radius, startAngle, endAngle}) || radius <= 0.0)
        return false;
    constexpr std::string_view kind = "ARC";
    char* out = m_buffer.Room(EntityStartLength(kind) + kLongestPoint + 3 * kLongestRealGroup);
    out = PutEntityStart(out, kind);
    out = PutPoint<10>(out, cx, cy);
    out = PutRealGroup(out, 40, radius);
    out = PutRealGroup(out, 50, startAngle);
    return EndEntity(PutRealGroup(out, 51, endAngle));
}

// A tile's number repeats its height, text and style: the groups are made
// once and copied while they stay the same.
const std::string& DxfWriter::UprightTextTail(double height, std::string_view content, std::string_view style)
{
    TextTail& tail = m_uprightTail;
    const auto heightBits = std::bit_cast<uint64_t>(height);
    if (tail.made && tail.heightBits == heightBits && tail.content == content && tail.style == style)
        return tail.text;
    tail.heightBits = heightBits;
    tail.content = content;
    tail.style = style;
    tail.text.resize(kLongestRealGroup + content.size() + style.size() + 2 * kLongestCode + 4);
    char* const start = tail.text.data();
    char* out = PutRealGroup(start, 40, height);
    out = PutGroup(out, 1, content);
    out = PutGroup(out, 7, style);
    tail.text.resize(static_cast<size_t>(out - start));
    tail.made = true;
    return tail.text;
}

bool DxfWriter::Text(const char* text, double x1, double y1, double x2, double y2, double height, double rotation,
                     int32_t justification, double oblique, const char* style)
{
    const std::optional<std::string_view> content = LineText(text);
    if (!InEntities() || !content || !AllFinite({x1, y1, x2, y2, height, rotation, oblique}) || height <= 0.0)
        return false;
    std::string_view styleName = m_textStyle;
    if (style && *style != '\0') {
        const std::optional<std::string_view> ownStyle = LineText(style);
        if (!ownStyle)
            return false;
        styleName = *ownStyle;
    }
    // Room for the groups of any text; an upright one's take less.
    char* out = m_buffer.Room(m_layerTexts.textStart.size() + kLongestPoint + 3 * kLongestRealGroup
                              + 2 * kLongestCode + content->size() + styleName.size() + 4 + kLongestIntegerGroup
                              + kLongestPoint);
    out = PutPoint<10>(PutText(out, m_layerTexts.textStart), x1, y1);
    if (rotation == 0.0 && oblique == 0.0) {
        out = PutText(out, UprightTextTail(height, *content, styleName));
    } else {
        out = PutRealGroup(out, 40, height);
        out = PutGroup(out, 1, *content);
        if (rotation != 0.0)
            out = PutRealGroup(out, 50, rotation);
        if (oblique != 0.0)
            out = PutRealGroup(out, 51, oblique);
        out = PutGroup(out, 7, styleName);
    }
    if (justification > 0) {
        out = PutGroup(out, 72, justification);
        out = PutPoint<11>(out, x2, y2);
    }
    return EndEntity(out);
}

} // namespace drawport
