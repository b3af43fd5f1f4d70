#pragma once

#include <QImage>
#include <QRect>

#include <memory>
#include <optional>

class QPainter;

// Paints without flicker: drawing through Painter() goes to an off-screen
// picture as large as the area being drawn (in device pixels), which is
// copied to the target at the same place when the object goes away. On a
// printer the drawing goes straight to the target and nothing is copied.
// Either way the area is first filled with the target's background colour.
class CMemDC
{
public:
    // The target painter must stay active for the object's lifetime. The
    // rectangle is in the target's logical units; without one, the target's
    // clip box (the whole device when it does not clip).
    explicit CMemDC(QPainter& target, std::optional<QRect> rect = std::nullopt);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // Where the drawing goes: the off-screen painter (with the target's
    // mapping), or the target itself on a printer.
    QPainter& Painter();
    bool IsMemory() const { return m_isMemory; }
    const QRect& Rect() const { return m_rect; }

private:
    QPainter* m_target;
    QRect m_rect;
    QRect m_deviceRect;
    bool m_isMemory;
    QImage m_bitmap;
    std::unique_ptr<QPainter> m_memory;
};
