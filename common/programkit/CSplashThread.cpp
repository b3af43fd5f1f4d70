#include "CSplashThread.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QWindow>

CSplashWnd::CSplashWnd(const QPixmap& picture) : QSplashScreen(picture)
{
    setObjectName(QStringLiteral("CSplashWnd"));
    // A picture that could not be loaded gives an empty window of no size.
    if (picture.isNull())
        setFixedSize(0, 0);
}

void CSplashWnd::closeEvent(QCloseEvent* event)
{
    if (m_closable)
        QSplashScreen::closeEvent(event);
    else
        event->ignore();
}

void CSplashWnd::mousePressEvent(QMouseEvent* event)
{
    // A click drags the splash aside instead of hiding it.
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
}

CSplashThread::CSplashThread(const QPixmap& picture) : m_window(std::make_unique<CSplashWnd>(picture)) {}

CSplashThread::~CSplashThread()
{
    Close();
}

bool CSplashThread::Start()
{
    if (!m_window)
        return false;
    m_window->show();
    return m_window->isVisible();
}

void CSplashThread::Close()
{
    if (!m_window)
        return;
    m_window->SetClosable();
    m_window->close();
    m_window.reset();
}
