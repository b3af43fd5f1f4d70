// The wall (or the pattern) as printed: the work area fitted into the part
// of the page the printing leaves for it.
#include "CQuarnView.h"

#include <QPainter>

void CQuarnView::PaintPrintedPicture(QPainter& painter, const QRect& target)
{
    if (!m_doc)
        return;
    const QSize work = m_transform.workspaceSize;
    QSize picture = target.size();
    m_transform.printMargin = true;
    const QPoint offset = m_transform.FitPrintArea(work, picture);
    m_transform.printMargin = false;
    painter.save();
    painter.setWindow(QRect(QPoint(0, 0), work));
    painter.setViewport(QRect(target.topLeft() + offset, picture));
    if (m_patternDesign)
        PaintPatternDesign(painter, SceneTarget::Printer);
    else
        PaintWallsAndAreas(painter, SceneTarget::Printer);
    painter.restore();
}
