/*
 * Scrolls a content widget under a smaller window, with bar positions counted in steps, not
 * pixels. Nothing is laid out until InitDialog has run; after that a new content rectangle or a
 * resize returns to the top left and recomputes the ranges. The bars are set with their signals
 * blocked, so scrollContentsBy runs only for other changes of their values.
 */
#include "CScrollDialog.h"

#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>

#include <algorithm>

CScrollDialog::CScrollDialog(QWidget* parent)
    : QAbstractScrollArea(parent), m_content(new QWidget(viewport())), m_sizeGrip(new QSizeGrip(this))
{
    // One step of a bar is one unit; the bars' own single and page steps then
    // scroll as the dialog's units do (a vertical page is the whole range).
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setPageStep(kHorizontalPage);
    m_sizeGrip->hide();
}

// Takes the dialog's present size as the content size, replacing any rectangle set earlier.
void CScrollDialog::InitDialog()
{
    m_hPos = m_vPos = 0;
    m_contentRect = rect();
    m_initialised = true;
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_sizeGrip->resize(extent, extent);
    UpdateScrollBars();
}

void CScrollDialog::SetContentRect(const QRect& rect)
{
    m_contentRect = rect;
    if (!m_initialised)
        return;
    ScrollHome();
    UpdateScrollBars();
}

void CScrollDialog::ScrollHome()
{
    m_hPos = m_vPos = 0;
    const QSignalBlocker blockH(horizontalScrollBar());
    const QSignalBlocker blockV(verticalScrollBar());
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    m_content->setGeometry(QRect(QPoint(0, 0), m_contentRect.size()));
}

void CScrollDialog::UpdateScrollBars()
{
    const QSize windowSize = size();
    // Counts whole steps. With a step of 10, content 95 pixels wider than the window gives 9; a
    // window 30 pixels wider gives -3, which becomes 0 below.
    m_hRange = (m_contentRect.width() - windowSize.width()) / kHorizontalStep;
    m_vRange = (m_contentRect.height() - windowSize.height()) / kVerticalStep;
    m_sizeGrip->hide();
    const int hMax = std::max(0, m_hRange);
    const int vMax = std::max(0, m_vRange);
    m_hPos = std::min(m_hPos, hMax);
    m_vPos = std::min(m_vPos, vMax);
    {
        const QSignalBlocker blockH(horizontalScrollBar());
        const QSignalBlocker blockV(verticalScrollBar());
        horizontalScrollBar()->setRange(0, hMax);
        verticalScrollBar()->setRange(0, vMax);
        verticalScrollBar()->setPageStep(std::max(m_vRange, 1));
        horizontalScrollBar()->setValue(m_hPos);
        verticalScrollBar()->setValue(m_vPos);
    }
    m_content->setGeometry(QRect(QPoint(-m_hPos * kHorizontalStep, -m_vPos * kVerticalStep), m_contentRect.size()));
    if (!window()->isMaximized()) {
        // QRect's bottom right is its last pixel, hence the 1: a grip 16 wide in a dialog 200 wide
        // starts at 199 - 15 = 184.
        m_sizeGrip->move(rect().bottomRight() - QPoint(m_sizeGrip->width() - 1, m_sizeGrip->height() - 1));
        m_sizeGrip->show();
        m_sizeGrip->raise();
    }
}

void CScrollDialog::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (!m_initialised)
        return;
    ScrollHome();
    UpdateScrollBars();
}

// The deltas are ignored; reading the bars' values keeps the positions equal to them.
void CScrollDialog::scrollContentsBy(int, int)
{
    m_hPos = horizontalScrollBar()->value();
    m_vPos = verticalScrollBar()->value();
    m_content->move(-m_hPos * kHorizontalStep, -m_vPos * kVerticalStep);
}
