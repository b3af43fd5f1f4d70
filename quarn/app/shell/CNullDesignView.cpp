/*
 * Fills the view's slot with a blank widget, refuses commands and queues the given callback to run
 * once from the event loop.
 */
#include "CNullDesignView.h"

#include <QTimer>
#include <QWidget>

CNullDesignView::CNullDesignView(std::function<void()> onFirstFocus) : m_widget(new QWidget)
{
    m_widget->setObjectName(QStringLiteral("designView"));
    m_widget->setAutoFillBackground(true);
    m_widget->setBackgroundRole(QPalette::Base);
    QTimer::singleShot(0, m_widget, std::move(onFirstFocus));
}

CNullDesignView::~CNullDesignView()
{
    // A parent widget deletes its children, so only one without a parent is deleted here.
    if (!m_widget->parent())
        delete m_widget;
}

QWidget* CNullDesignView::Widget() { return m_widget; }
bool CNullDesignView::OnCommand(int) { return false; }
bool CNullDesignView::OnUpdateCommand(int, CommandState&) { return false; }
void CNullDesignView::OnAutoSave() {}
void CNullDesignView::EndCapturedDrag() {}
