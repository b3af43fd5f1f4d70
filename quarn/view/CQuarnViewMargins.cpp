// The work area's margins from the quick-operations bar, and the drawing
// extent they give, to which helper lines are stretched.
#include "CQuarnView.h"

#include "doc/CQuarnDoc.h"
#include "doc/ICoordinateBars.h"
#include "environment/CDrawEnvironment.h"
#include "ui/UiServices.h"

namespace {

// Less than this (the work area's own border) is refused.
constexpr int32_t kSmallestMargin = 20;

} // namespace

QRect CQuarnView::DrawingExtent() const
{
    // The work area already holds a border of 20 round the wall.
    const QSize excess = m_transform.margin - QSize(kSmallestMargin, kSmallestMargin);
    const QSize work = m_transform.workspaceSize;
    return QRect(-excess.width(), -excess.height(), work.width() + 2 * excess.width(),
                 work.height() + 2 * excess.height());
}

bool CQuarnView::CurrentStackHasPoints() const { return !m_doc->CoordsStack(m_patternDesign).empty(); }

void CQuarnView::OnSetMargins()
{
    const QPoint typed = m_hooks.readMarginFields ? m_hooks.readMarginFields() : QPoint(MarginX(), MarginY());
    if (typed.x() < kSmallestMargin || typed.y() < kSmallestMargin) {
        m_doc->Ui().beep();
        m_doc->Frame().coordinateBars->ShowMargins(MarginX(), MarginY());
        return;
    }
    ApplyMargins(typed);
}

void CQuarnView::OnZoomToWall()
{
    const QSize margins = m_doc->ZoomToWall();
    if (margins == m_transform.margin) {
        ZoomAll();
        return;
    }
    m_doc->Frame().coordinateBars->ShowMargins(margins.width(), margins.height());
    ApplyMargins(QPoint(margins.width(), margins.height()));
}

void CQuarnView::ApplyMargins(QPoint typed)
{
    const bool changed = typed.x() != MarginX() || typed.y() != MarginY();
    SetMargins(typed.x(), typed.y());
    if (changed)
        m_doc->ExtendHelperLines(m_patternDesign, DrawingExtent());
    SetWorkspaceSize(m_transform.workspaceSize.width(), m_transform.workspaceSize.height());
    ZoomAll();
}
