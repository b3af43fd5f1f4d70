#pragma once

#include <QDialog>

class QTextBrowser;

// The program's own window for its help pages, for a desktop that has no
// browser to open them: the page with its links followed inside the window.
// One window per parent; showing a page again raises it.
class HelpViewer final : public QDialog
{
    Q_OBJECT
public:
    // Shows the page in the parent's viewer, made on first use.
    static HelpViewer* Show(const QString& path, QWidget* parent);

    QTextBrowser* Browser() const { return m_browser; }

private:
    explicit HelpViewer(QWidget* parent);

    QTextBrowser* m_browser = nullptr;
};
