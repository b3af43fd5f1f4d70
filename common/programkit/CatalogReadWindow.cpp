#include "CatalogReadWindow.h"

#include "strings/ResStrings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <future>
#include <thread>

namespace {

// A read shorter than this shows nothing; a longer one is shown within a
// second, as a user expects of a program that is working.
constexpr int kShowAfter = 500; // milliseconds
// How often the wait answers the window system and moves the bar.
constexpr int kTurn = 20; // milliseconds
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
    WatchCatalogReads(this);
}

CatalogReadWindow::~CatalogReadWindow()
{
    if (CatalogReadWatchOfThisThread() == this)
        WatchCatalogReads(nullptr);
}

bool CatalogReadWindow::Continue(const QString&, double)
{
    // A read on the GUI thread runs inside SQLite: nothing may be shown or
    // answered from here without running the program's own calls in the
    // middle of it. Such reads stop by their time limit.
    return true;
}

void CatalogReadWindow::Wait(const WatchedCatalogRead& read)
{
    std::promise<void> finished;
    std::future<void> ended = finished.get_future();
    std::thread reader([&read, &finished] {
        read.run();
        finished.set_value();
    });
    m_stop = read.stop;
    QElapsedTimer waiting;
    waiting.start();
    // No timer or socket of the program's fires meanwhile, and no input
    // reaches its windows until this one shows and blocks them.
    const QEventLoop::ProcessEventsFlags quiet = QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    do {
        if (!isVisible() && waiting.elapsed() >= m_showAfter)
            ShowFor(read.path);
        if (isVisible())
            m_bar->setValue(int(read.done() * kBarSteps));
        QApplication::processEvents(isVisible() ? quiet : quiet | QEventLoop::ExcludeUserInputEvents);
    } while (ended.wait_for(std::chrono::milliseconds(kTurn)) != std::future_status::ready);
    reader.join();
    m_stop = nullptr;
    Quieted();
}

void CatalogReadWindow::ShowFor(const QString& path)
{
    m_caption->setText(platform::FormatResStr(m_captionId, QDir::toNativeSeparators(path)));
    m_activeBefore = QApplication::activeWindow();
    show();
}

void CatalogReadWindow::reject()
{
    // Storno stops the read that runs now; a read after it is a new wait.
    if (m_stop)
        m_stop();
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
