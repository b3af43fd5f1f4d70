/*
 * Shows local help pages in a window of the program's own. Show looks for a viewer among the
 * parent's children, makes one if there is none, loads the page and brings the window to the
 * front.
 */
#include "HelpViewer.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kViewerName = QStringLiteral("HelpViewer");

} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this))
{
    setObjectName(kViewerName);
    // Closing destroys the viewer, so a pointer from Show is good only until then, and the next
    // Show makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Links inside the help stay in the window; the pages are local files.
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Keeps the title in step when the user follows a link to another page.
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(m_browser->documentTitle()); });
    resize(760, 620);
}

HelpViewer* HelpViewer::Show(const QString& path, QWidget* parent)
{
    // Without a parent there is nowhere to search, so each call opens another window.
    auto* viewer = parent ? parent->findChild<HelpViewer*>(kViewerName, Qt::FindDirectChildrenOnly) : nullptr;
    if (!viewer)
        viewer = new HelpViewer(parent);
    viewer->m_browser->setSource(QUrl::fromLocalFile(path));
    viewer->setWindowTitle(viewer->m_browser->documentTitle());
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}
