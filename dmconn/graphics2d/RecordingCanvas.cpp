/*
 * Writes canvas calls down as lines of text instead of painting them, and keeps just enough state
 * to answer as a device would. Objects are entered in a table under a descriptive name and a sort
 * letter; selecting or deleting one records that name, so the lines do not depend on object
 * numbers. Setters record the new value and return the former one, which lets code that saves and
 * restores modes run unchanged. Creating objects and asking for stock objects or text sizes leaves
 * no line.
 */
#include "RecordingCanvas.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace dmconn {

namespace {

// At least six digits in the host's byte order, red lowest: 0xFF is written 0x0000ff. The buffer
// also holds a full eight-digit value.
std::string Hex(uint32_t colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06x", colour);
    return text;
}

std::string Points(const DevicePoint* points, int count)
{
    std::string line;
    for (int i = 0; i < count; ++i)
        line.append(" (").append(std::to_string(points[i].x)).append(",").append(std::to_string(points[i].y)).append(")");
    return line;
}

// Puts a blank before each value, so the result is appended straight to a call's name: 3 and -4
// give " 3 -4". The 64-bit type takes signed coordinates and unsigned flags alike.
std::string Numbers(std::initializer_list<int64_t> values)
{
    std::string line;
    for (int64_t value : values) {
        line += ' ';
        line += std::to_string(value);
    }
    return line;
}

// A fixed width makes text sizes the same on each system, whichever fonts it has.
constexpr int kCharacterWidth = 8;
// Numbered apart from other canvases' objects (the stock ones come first).
constexpr CanvasObject kFirstOwnObject = 0x20000000;
constexpr int kStockFontHeight = 16;

} // namespace

RecordingCanvas::RecordingCanvas(int technology) : m_technology(technology)
{
    // The stock objects are entered only while there are none yet. The selections 1, 2 and 3 below
    // rely on the black pen, white brush and font being added first and in this order.
    if (m_stockCount == 0) {
        Add("stock black pen", 'p');
        Add("stock white brush", 'b');
        m_objects[Add("stock font", 'f')].fontHeight = kStockFontHeight;
        Add("stock null pen", 'p');
        Add("stock null brush", 'b');
        m_stockCount = m_objects.size();
        // Objects created from here on get numbers that DeleteObject accepts; the stock ones stay
        // below the limit.
        m_next = kFirstOwnObject;
    }
    m_state.pen = 1;
    m_state.brush = 2;
    m_state.font = 3;
    m_state.rop = kRopCopyPen;
    m_state.bkMode = kOpaque;
    m_state.bkColour = 0xFFFFFF;
    m_state.mapMode = kMapText;
    m_state.windowExt = {1, 1};
    m_state.viewportExt = {1, 1};
}

CanvasObject RecordingCanvas::Add(std::string name, char sort)
{
    m_objects[m_next] = Object{std::move(name), sort, 0};
    return m_next++;
}

void RecordingCanvas::Record(std::string line) { calls.push_back(std::move(line)); }

// The count of open clips is kept apart from the state and filled into the copy, so comparing the
// states before and after a drawing also shows a clip that was not restored.
RecordingCanvas::State RecordingCanvas::CurrentState() const
{
    State state = m_state;
    state.savedClips = m_nextClip;
    return state;
}

std::string RecordingCanvas::NameOf(CanvasObject object) const
{
    const auto found = m_objects.find(object);
    return found == m_objects.end() ? "none" : found->second.name;
}

// Returns copies in call order. The prefix must match from the first character, so "Polygon" finds
// only polygons, while "Poly" finds Polyline and PolyPolyline too.
std::vector<std::string> RecordingCanvas::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    }
    return found;
}

// Style 0, width 1 and colour 0xFF give the name "pen 0 1 0x0000ff", which appears in the calls
// once the pen is selected or deleted.
CanvasObject RecordingCanvas::CreatePen(int style, int width, uint32_t colour)
{
    return Add("pen " + std::to_string(style) + " " + std::to_string(width) + " " + Hex(colour), 'p');
}

CanvasObject RecordingCanvas::CreateSolidBrush(uint32_t colour) { return Add("brush solid " + Hex(colour), 'b'); }

CanvasObject RecordingCanvas::CreateHatchBrush(int hatchStyle, uint32_t colour)
{
    return Add("brush hatch " + std::to_string(hatchStyle) + " " + Hex(colour), 'b');
}

CanvasObject RecordingCanvas::CreateFont(const LogFont& font)
{
    const CanvasObject object = Add("font " + std::string(font.faceName, strnlen(font.faceName, sizeof font.faceName)) +
                                        Numbers({font.height, font.escapement}),
                                    'f');
    // The name keeps the sign of the height, but the size used for measuring does not: -12
    // measures 12 and 0 measures 16.
    m_objects[object].fontHeight = font.height == 0 ? kStockFontHeight : std::abs(font.height);
    return object;
}

// Looks the object up by name, so these texts must match those in the constructor letter for
// letter; otherwise the result is 0.
CanvasObject RecordingCanvas::GetStockObject(StockObject which)
{
    const char* name = which == StockObject::NullPen     ? "stock null pen"
                       : which == StockObject::BlackPen ? "stock black pen"
                                                        : "stock null brush";
    for (const auto& [object, entry] : m_objects) {
        if (entry.name == name)
            return object;
    }
    return 0;
}

// An unknown object is recorded too, but leaves the selection alone and returns 0. Sorts other
// than 'p' and 'b' count as fonts.
CanvasObject RecordingCanvas::SelectObject(CanvasObject object)
{
    const auto found = m_objects.find(object);
    if (found == m_objects.end()) {
        Record("SelectObject none");
        return 0;
    }
    Record("SelectObject " + found->second.name);
    CanvasObject* slot = found->second.sort == 'p' ? &m_state.pen : found->second.sort == 'b' ? &m_state.brush
                                                                                              : &m_state.font;
    return std::exchange(*slot, object);
}

// Stock and unknown objects are skipped without a line. The name is recorded before the entry
// holding it is erased. A selection of the object remains, and NameOf then gives "none" for it.
void RecordingCanvas::DeleteObject(CanvasObject object)
{
    const auto found = m_objects.find(object);
    if (found == m_objects.end() || found->first < kFirstOwnObject)
        return;
    Record("DeleteObject " + found->second.name);
    m_objects.erase(found);
}

int RecordingCanvas::SetROP2(int rop)
{
    Record("SetROP2" + Numbers({rop}));
    return std::exchange(m_state.rop, rop);
}

int RecordingCanvas::SetBkMode(int mode)
{
    Record("SetBkMode" + Numbers({mode}));
    return std::exchange(m_state.bkMode, mode);
}

uint32_t RecordingCanvas::SetBkColor(uint32_t colour)
{
    Record("SetBkColor " + Hex(colour));
    return std::exchange(m_state.bkColour, colour);
}

uint32_t RecordingCanvas::SetTextColor(uint32_t colour)
{
    Record("SetTextColor " + Hex(colour));
    return std::exchange(m_state.textColour, colour);
}

int RecordingCanvas::SetMapMode(int mode)
{
    Record("SetMapMode" + Numbers({mode}));
    return std::exchange(m_state.mapMode, mode);
}

// Zero extents are stored like others, as nothing here divides by them.
DeviceSize RecordingCanvas::SetWindowExt(int32_t cx, int32_t cy)
{
    Record("SetWindowExt" + Numbers({cx, cy}));
    return std::exchange(m_state.windowExt, DeviceSize{cx, cy});
}

DeviceSize RecordingCanvas::SetViewportExt(int32_t cx, int32_t cy)
{
    Record("SetViewportExt" + Numbers({cx, cy}));
    return std::exchange(m_state.viewportExt, DeviceSize{cx, cy});
}

DevicePoint RecordingCanvas::SetViewportOrg(int32_t x, int32_t y)
{
    Record("SetViewportOrg" + Numbers({x, y}));
    return std::exchange(m_state.viewportOrg, DevicePoint{x, y});
}

void RecordingCanvas::MoveTo(int32_t x, int32_t y) { Record("MoveTo" + Numbers({x, y})); }
void RecordingCanvas::LineTo(int32_t x, int32_t y) { Record("LineTo" + Numbers({x, y})); }
void RecordingCanvas::Polyline(const DevicePoint* points, int count) { Record("Polyline" + Points(points, count)); }

// Each line gets its own brackets, as in "PolyPolyline [ (0,0) (5,0) ] [ (0,5) (5,5) ]". The
// counts also say how far to move on in the shared array of points.
void RecordingCanvas::PolyPolyline(const DevicePoint* points, const uint32_t* counts, int lines)
{
    std::string line = "PolyPolyline";
    for (int i = 0; i < lines; ++i) {
        line += " [" + Points(points, int(counts[i])) + " ]";
        points += counts[i];
    }
    Record(line);
}

void RecordingCanvas::Polygon(const DevicePoint* points, int count) { Record("Polygon" + Points(points, count)); }

void RecordingCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Record("Rectangle" + Numbers({left, top, right, bottom}));
}

void RecordingCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Record("Ellipse" + Numbers({left, top, right, bottom}));
}

void RecordingCanvas::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height)
{
    Record("RoundRect" + Numbers({left, top, right, bottom, width, height}));
}

// A negative length means a text ending with a zero. The bytes are written as they come, without
// conversion.
void RecordingCanvas::TextOut(int32_t x, int32_t y, const char* text, int length)
{
    Record("TextOut" + Numbers({x, y}) + " " + std::string(text, size_t(length < 0 ? strlen(text) : size_t(length))));
}

void RecordingCanvas::DrawText(const char* text, int length, const DeviceRect& box, uint32_t format)
{
    Record("DrawText" + Numbers({box.left, box.top, box.right, box.bottom, format}) + " " +
           std::string(text, size_t(length < 0 ? strlen(text) : size_t(length))));
}

// Four characters in a font of height -12 measure 32 by 12. If the selected font was deleted, the
// stock height of 16 is used.
DeviceSize RecordingCanvas::GetTextExtent(const char* text, int length)
{
    const auto count = int32_t(length < 0 ? strlen(text) : size_t(length));
    const auto font = m_objects.find(m_state.font);
    const int height = font == m_objects.end() ? kStockFontHeight : font->second.fontHeight;
    return {count * kCharacterWidth, height};
}

// The number returned is the count of clips now open, so the first is 1.
Canvas::SavedClip RecordingCanvas::SaveClip()
{
    Record("SaveClip");
    return SavedClip(++m_nextClip);
}

void RecordingCanvas::IntersectClipPolygon(const DevicePoint* points, int count)
{
    Record("IntersectClipPolygon" + Points(points, count));
}

void RecordingCanvas::RestoreClip(SavedClip saved)
{
    Record("RestoreClip");
    // Only restoring the latest clip lowers the count. After two saves, restoring 1 leaves it at
    // 2, so restores in the wrong order show up in CurrentState.
    if (saved == m_nextClip && m_nextClip > 0)
        --m_nextClip;
}

// Neither the bits nor the header is read, and the call reports success by returning the rows
// asked for.
int RecordingCanvas::StretchDIBits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                                   int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, const void*, const void*,
                                   uint32_t, uint32_t rop)
{
    Record("StretchDIBits" + Numbers({x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight}) + " " +
           Hex(rop));
    return sourceHeight;
}

// The caller owns the new canvas. The size appears only in the recorded line, as nothing is
// allocated for pixels.
Canvas* RecordingCanvas::CreateCompatibleCanvas(int32_t width, int32_t height)
{
    Record("CreateCompatibleCanvas" + Numbers({width, height}));
    return new RecordingCanvas(kTechRasterDisplay);
}

void RecordingCanvas::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Canvas&, int32_t sourceX,
                             int32_t sourceY, uint32_t rop)
{
    Record("BitBlt" + Numbers({x, y, width, height, sourceX, sourceY}) + " " + Hex(rop));
}

} // namespace dmconn
