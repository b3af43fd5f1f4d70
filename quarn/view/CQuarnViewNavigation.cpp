// The mouse wheel (zoom about the pointer, or scroll with Ctrl or Shift
// while zoomed in) and the double click that closes a polygon being input
// or opens the properties of the area, or else the wall, under the pointer.
#include "CQuarnView.h"

#include "area/CPolygonTileArea.h"
#include "doc/CQuarnDoc.h"

#include <QMouseEvent>
#include <QWheelEvent>

void CQuarnView::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const int delta = event->angleDelta().y();
    const bool zoomedIn = m_transform.zoomedIn;
    if (event->modifiers().testFlag(Qt::ControlModifier) && zoomedIn) {
        if (delta != 0 && m_transform.ArrowScroll(delta < 0 ? -1 : 1, 0)) {
            SyncScrollBars();
            Redraw();
        }
        return;
    }
    if (event->modifiers().testFlag(Qt::ShiftModifier) && zoomedIn) {
        if (delta != 0 && m_transform.ArrowScroll(0, delta > 0 ? -1 : 1)) {
            SyncScrollBars();
            Redraw();
        }
        return;
    }
    // Zooming in stops at the largest zoom, zooming out below 0.1.
    const QPoint point = m_transform.DeviceToLogical(event->position().toPoint());
    if (delta < 0 ? m_transform.StepZoomIn(point) : delta > 0 && m_transform.StepZoomOut(point))
        AfterZoom();
}

void CQuarnView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click closes a polygon being input.
    const bool areaInput = m_modes.editMode == EDIT_AREA_INPUT || m_modes.editMode == EDIT_OPENING_INPUT;
    if (m_doc && !m_patternDesign && m_wallOutlineInput == 0 && areaInput && m_modes.inputMode == INPUT_POLYGON
        && m_steps.inputPolygon && m_steps.inputPolygon->VertexCount() > 0) {
        event->accept();
        OnFinishPolygon();
        return;
    }
    if (!m_doc || m_modes.editMode != EDIT_SELECT || m_patternDesign) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint point = m_transform.DeviceToLogical(event->position().toPoint());
    if (m_doc->SelectAreaAt(false, point.x(), point.y())) {
        if (Settings().display.activePaveOnly)
            m_doc->RelayPickedAreas();
        Redraw();
    }
    if (Project().tileAreas.hasSelection)
        OnAreaProperties();
    else if (m_doc->HitTestWall(point.x(), point.y()))
        OnWallProperties();
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}
