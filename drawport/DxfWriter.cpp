#include "DxfWriter.h"

#include "DrawportRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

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
constexpr size_t kLongestReal = 40; // the shortest text of any double, and ".0"

// Below this magnitude a value's thousandths are a whole number that a
// double holds exactly.
constexpr double kWholeThousandthsLimit = 1e12;

// Group codes stand right-aligned in three columns, lines end in CR LF.
// Groups are formatted in place at the end of their block and reach the
// file in large blocks.
char* PutCode(char* out, int32_t code)
{
    if (code >= 0 && code < 100) {
        *out++ = ' ';
        *out++ = code < 10 ? ' ' : static_cast<char>('0' + code / 10);
        *out++ = static_cast<char>('0' + code % 10);
    } else {
        out = std::to_chars(out, out + 11, code).ptr;
    }
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// A text that reads back as the same double, always with a point so that
// readers take it as a real. Plan coordinates are whole thousandths of their
// unit in mm, cm and m alike: such a value is written digit by digit, as
// the decimal n / 1000 that it is the nearest double to. Other values take
// the shortest text that reads back.
char* PutReal(char* out, double value)
{
    if (std::fabs(value) < kWholeThousandthsLimit) {
        // The nearest whole number of thousandths, or a neighbour of it,
        // which the check below turns away.
        auto n = static_cast<int64_t>(value * 1000.0 + (value < 0.0 ? -0.5 : 0.5));
        if (static_cast<double>(n) / 1000.0 == value) {
            if (n < 0) {
                *out++ = '-';
                n = -n;
            }
            out = std::to_chars(out, out + 20, n / 1000).ptr;
            *out++ = '.';
            const auto fraction = static_cast<int32_t>(n % 1000);
            const char digits[] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                                   static_cast<char>('0' + fraction % 10)};
            size_t length = 3;
            while (length > 1 && digits[length - 1] == '0')
                --length;
            return std::copy(digits, digits + length, out);
        }
    }
    char* const start = out;
    out = std::to_chars(out, out + kLongestReal - 2, value).ptr;
    if (std::find_if(start, out, [](char c) { return c == '.' || c == 'e'; }) == out) {
        *out++ = '.';
        *out++ = '0';
    }
    return out;
}

} // namespace

bool DxfWriter::Open(const QString& path)
{
    m_file.setFileName(path);
    // The writer collects its own blocks: no second buffer in between.
    m_ok = m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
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

bool DxfWriter::IsName(const char* text) { return IsText(text) && *text != '\0'; }

bool DxfWriter::IsText(const char* text) { return text && !std::strpbrk(text, "\r\n"); }

bool DxfWriter::AllFinite(std::initializer_list<double> values)
{
    for (const double value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

void DxfWriter::Flush()
{
    const std::string_view block = m_buffer.View();
    if (m_ok && m_file.write(block.data(), static_cast<qint64>(block.size())) != static_cast<qint64>(block.size()))
        m_ok = false;
    m_buffer.Clear();
}

DxfTextBlock& DxfWriter::Target() { return m_table != 0 ? m_tableText : m_buffer; }

void DxfWriter::Group(int32_t code, std::string_view value)
{
    DxfTextBlock& target = Target();
    char* out = PutCode(target.Room(kLongestCode + value.size() + 2), code);
    out = std::copy(value.begin(), value.end(), out);
    *out++ = '\r';
    *out++ = '\n';
    target.Commit(out);
    FlushFullBlock();
}

void DxfWriter::Group(int32_t code, int32_t value)
{
    DxfTextBlock& target = Target();
    char* out = PutCode(target.Room(kLongestCode * 2), code);
    out = std::to_chars(out, out + kLongestCode, value).ptr;
    *out++ = '\r';
    *out++ = '\n';
    target.Commit(out);
    FlushFullBlock();
}

void DxfWriter::Group(int32_t code, double value)
{
    DxfTextBlock& target = Target();
    char* out = PutReal(PutCode(target.Room(kLongestCode + kLongestReal + 2), code), value);
    *out++ = '\r';
    *out++ = '\n';
    target.Commit(out);
    FlushFullBlock();
}

// The three groups of a point in the plane: x, y (code + 10) and a z of 0
// (code + 20), formatted at once.
void DxfWriter::Point(int32_t xCode, double x, double y)
{
    DxfTextBlock& target = Target();
    char* out = target.Room(3 * (kLongestCode + kLongestReal + 2));
    out = PutReal(PutCode(out, xCode), x);
    *out++ = '\r';
    *out++ = '\n';
    out = PutReal(PutCode(out, xCode + 10), y);
    *out++ = '\r';
    *out++ = '\n';
    out = PutCode(out, xCode + 20);
    out = std::copy_n("0.0\r\n", 5, out);
    target.Commit(out);
    FlushFullBlock();
}

void DxfWriter::FlushFullBlock()
{
    if (m_buffer.Size() >= kBlockSize)
        Flush();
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
    if (!m_ok || !IsName(name))
        return false;
    m_layerGroup.assign("  8\r\n").append(name).append("\r\n");
    return true;
}

bool DxfWriter::SetCurrentTextStyle(const char* name)
{
    if (!m_ok || !IsName(name))
        return false;
    m_textStyle = name;
    return true;
}

void DxfWriter::EntityStart(std::string_view kind)
{
    Group(0, kind);
    m_buffer.Append(m_layerGroup);
}

bool DxfWriter::Line(double x1, double y1, double x2, double y2)
{
    if (!InEntities() || !AllFinite({x1, y1, x2, y2}))
        return false;
    EntityStart("LINE");
    Point(10, x1, y1);
    Point(11, x2, y2);
    return m_ok;
}

bool DxfWriter::PolyLine(const VertexRecord* vertices, int32_t count, bool closed)
{
    if (!InEntities() || !vertices || count < 1)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!AllFinite({vertices[i].x, vertices[i].y}))
            return false;
    }
    EntityStart("POLYLINE");
    Group(66, 1);
    Point(10, 0.0, 0.0);
    Group(70, closed ? 1 : 0);
    for (int32_t i = 0; i < count; ++i) {
        EntityStart("VERTEX");
        Point(10, vertices[i].x, vertices[i].y);
    }
    EntityStart("SEQEND");
    return m_ok;
}

bool DxfWriter::Arc(double cx, double cy, double radius, double startAngle, double endAngle)
{
    if (!InEntities() || !AllFinite({cx, cy, radius, startAngle, endAngle}) || radius <= 0.0)
        return false;
    EntityStart("ARC");
    Point(10, cx, cy);
    Group(40, radius);
    Group(50, startAngle);
    Group(51, endAngle);
    return m_ok;
}

bool DxfWriter::Text(const char* text, double x1, double y1, double x2, double y2, double height, double rotation,
                     int32_t justification, double oblique, const char* style)
{
    if (!InEntities() || !IsText(text) || !AllFinite({x1, y1, x2, y2, height, rotation, oblique}) || height <= 0.0)
        return false;
    const bool ownStyle = style && *style != '\0';
    if (ownStyle && !IsName(style))
        return false;
    EntityStart("TEXT");
    Point(10, x1, y1);
    Group(40, height);
    Group(1, text);
    if (rotation != 0.0)
        Group(50, rotation);
    if (oblique != 0.0)
        Group(51, oblique);
    Group(7, ownStyle ? std::string_view(style) : std::string_view(m_textStyle));
    if (justification > 0) {
        Group(72, justification);
        Point(11, x2, y2);
    }
    return m_ok;
}

} // namespace drawport
