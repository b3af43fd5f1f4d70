#include "CatalogReadWindow.h"

#include "strings/ResStrings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A read shorter than this shows nothing; a longer one is shown within a
// second, as a user expects of a program that is working.
constexpr int kShowAfter = 500; // milliseconds
// Reads that come closer together than this are one wait for the user.
constexpr int kQuietAfter = 300; // milliseconds
constexpr int kBarSteps = 1000;

} // namespace

CatalogReadWindow::CatalogReadWindow(uint32_t captionId, QWidget* parent)
    : QDialog(parent), m_captionId(captionId), m_caption(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_showAfter(kShowAfter)
{
    setObjectName(QStringLiteral("CatalogReadWindow"));
    setWindowTitle(QStringLiteral("Průběh operace"));
    setWindowModality(Qt::ApplicationModal);
    m_bar->setRange(0, kBarSteps);
    m_bar->setTextVisible(false);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(buttons, &QDialogButtonBox::rejected, this, &CatalogReadWindow::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
    setMinimumWidth(360);
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietAfter);
    connect(&m_quiet, &QTimer::timeout, this, &CatalogReadWindow::Quieted);
    WatchCatalogReads(this);
}

CatalogReadWindow::~CatalogReadWindow()
{
    if (CatalogReadWatchOfThisThread() == this)
        WatchCatalogReads(nullptr);
}

bool CatalogReadWindow::Continue(const QString& path, double done)
{
    // A new wait, or another file.
    if (!m_quiet.isActive() || path != m_path) {
        m_busy.start();
        m_path = path;
    }
    m_quiet.start();
    if (!isVisible() && m_busy.hasExpired(m_showAfter)) {
        m_caption->setText(platform::FormatResStr(m_captionId, QDir::toNativeSeparators(path)));
        m_activeBefore = QApplication::activeWindow();
        show();
    }
    if (!isVisible())
        return true;
    m_bar->setValue(int(done * kBarSteps));
    // The read runs inside SQLite on the connection the program reads
    // with: no timer or socket of the program may start another read on it
    // now. The window's painting and its Storno get through (other windows
    // take no input while it shows).
    QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    if (!m_stopRequested)
        return true;
    // Storno stops the read that runs now; a read after it is a new wait.
    m_stopRequested = false;
    m_quiet.stop();
    Quieted();
    return false;
}

void CatalogReadWindow::reject()
{
    m_stopRequested = true;
}

void CatalogReadWindow::Quieted()
{
    if (!isVisible())
        return;
    hide();
    m_bar->setValue(0);
    // The window took the input while it showed: it goes back to the window
    // that had it, else to a dialog that came meanwhile (a choice at the
    // program's start), else to the program's window that appeared meanwhile.
    QWidget* back = m_activeBefore ? m_activeBefore.data() : QApplication::activeModalWidget();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!back && window != this && window->isVisible() && window->windowType() == Qt::Window)
            back = window;
    }
    if (!back)
        return;
    back->activateWindow();
    // Where the display's focus already lies on that window (it was given
    // to it while this one blocked it, and the program passed it on to this
    // one), the display tells nothing of a change: the program takes the
    // window as active itself, so that its keys reach it.
    QApplication::setActiveWindow(back);
}
