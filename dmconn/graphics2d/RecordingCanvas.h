#pragma once
// A canvas that draws nothing and writes each call as one line of text, for
// checks of exactly which device calls a drawing makes. Objects are named by
// what they are ("pen 1 3 0x0000ff", "brush solid 0xffffff", "stock null
// brush"), so a line reads the same whatever handle the canvas gave out. It
// keeps the state a device would (selected objects, modes, mapping, saved
// clips), so that what a drawing leaves behind can be compared with what it
// found. A text measures 8 units a character by the font's height.
#include "Canvas.h"

#include <map>
#include <string>
#include <vector>

namespace dmconn {

class RecordingCanvas final : public Canvas {
public:
    explicit RecordingCanvas(int technology = kTechRasterDisplay);

    std::vector<std::string> calls;

    // What a drawing must leave as it found it.
    struct State {
        CanvasObject pen, brush, font;
        int rop, bkMode, mapMode;
        uint32_t bkColour, textColour;
        DeviceSize windowExt, viewportExt;
        DevicePoint viewportOrg;
        size_t savedClips;
        bool operator==(const State&) const = default;
    };
    State CurrentState() const;
    // Objects made and not deleted by any recording canvas, stock objects aside.
    size_t LiveObjects() const { return m_objects.size() - m_stockCount; }
    std::string NameOf(CanvasObject object) const;
    // The calls whose lines begin with the prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

    int Technology() const override { return m_technology; }
    CanvasObject CreatePen(int style, int width, uint32_t colour) override;
    CanvasObject CreateSolidBrush(uint32_t colour) override;
    CanvasObject CreateHatchBrush(int hatchStyle, uint32_t colour) override;
    CanvasObject CreateFont(const LogFont& font) override;
    CanvasObject GetStockObject(StockObject which) override;
    CanvasObject SelectObject(CanvasObject object) override;
    void DeleteObject(CanvasObject object) override;
    int SetROP2(int rop) override;
    int SetBkMode(int mode) override;
    uint32_t SetBkColor(uint32_t colour) override;
    uint32_t GetBkColor() const override { return m_state.bkColour; }
    uint32_t SetTextColor(uint32_t colour) override;
    int SetMapMode(int mode) override;
    DeviceSize SetWindowExt(int32_t cx, int32_t cy) override;
    DeviceSize SetViewportExt(int32_t cx, int32_t cy) override;
    DevicePoint SetViewportOrg(int32_t x, int32_t y) override;
    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    void Polyline(const DevicePoint* points, int count) override;
    void PolyPolyline(const DevicePoint* points, const uint32_t* counts, int lines) override;
    void Polygon(const DevicePoint* points, int count) override;
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height) override;
    void TextOut(int32_t x, int32_t y, const char* text, int length) override;
    void DrawText(const char* text, int length, const DeviceRect& box, uint32_t format) override;
    DeviceSize GetTextExtent(const char* text, int length) override;
    SavedClip SaveClip() override;
    void IntersectClipPolygon(const DevicePoint* points, int count) override;
    void RestoreClip(SavedClip saved) override;
    int StretchDIBits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX, int32_t sourceY,
                      int32_t sourceWidth, int32_t sourceHeight, const void* bits, const void* info, uint32_t usage,
                      uint32_t rop) override;
    Canvas* CreateCompatibleCanvas(int32_t width, int32_t height) override;
    void BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Canvas& source, int32_t sourceX,
                int32_t sourceY, uint32_t rop) override;

private:
    CanvasObject Add(std::string name, char sort);
    void Record(std::string line);

    struct Object {
        std::string name;
        char sort;  // 'p' pen, 'b' brush, 'f' font
        int fontHeight;
    };
    int m_technology;
    // Shared by every recording canvas, as drawing objects are by devices.
    static inline std::map<CanvasObject, Object> m_objects;
    static inline size_t m_stockCount = 0;
    static inline CanvasObject m_next = 1;  // own objects from kFirstOwnObject
    State m_state{};
    size_t m_nextClip = 0;
};

} // namespace dmconn
