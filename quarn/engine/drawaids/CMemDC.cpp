/*
 * Buffers the painting of one rectangle. The constructor chooses between bitmap and target and
 * fills the background, Painter() hands out the chosen painter, and the destructor copies the
 * bitmap back.
 */
#include "drawaids/CMemDC.h"

#include "environment/PainterKind.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

QRect ClipBox(const QPainter& painter)
{
    if (painter.hasClipping())
        return painter.clipBoundingRect().toAlignedRect();
    const QPaintDevice* device = painter.device();
    const QRect deviceRect(0, 0, device->width(), device->height());
    // The device size is in pixels, so the inverse mapping turns it into logical units.
    return painter.combinedTransform().inverted().mapRect(deviceRect);
}

} // namespace

CMemDC::CMemDC(QPainter& target, std::optional<QRect> rect)
    : m_target(&target), m_rect(rect ? *rect : ClipBox(target)), m_isMemory(!IsPrintingPainter(target))
{
    const QColor background = target.background().color();
    if (!m_isMemory) {
        target.fillRect(m_rect, background);
        return;
    }
    const QTransform toDevice = target.combinedTransform();
    m_deviceRect = toDevice.mapRect(m_rect);
    m_bitmap = QImage(m_deviceRect.size(), QImage::Format_RGB32);
    m_memory = std::make_unique<QPainter>();
    if (m_bitmap.isNull() || !m_memory->begin(&m_bitmap))
        return;
    // Shifts the area's device corner to the bitmap's (0, 0): at scale 2, logical (5, 5) is device
    // (10, 10) and lands on pixel (0, 0).
    m_memory->setTransform(toDevice * QTransform::fromTranslate(-m_deviceRect.x(), -m_deviceRect.y()));
    m_memory->fillRect(m_rect, background);
}

CMemDC::~CMemDC()
{
    if (!m_isMemory || !m_memory->isActive())
        return;
    m_memory->end();
    m_target->save();
    // m_deviceRect is already in device pixels; the target's mapping would scale it twice.
    m_target->resetTransform();
    m_target->setCompositionMode(QPainter::CompositionMode_Source);
    m_target->drawImage(m_deviceRect.topLeft(), m_bitmap);
    m_target->restore();
}

QPainter& CMemDC::Painter()
{
    return m_isMemory ? *m_memory : *m_target;
}
