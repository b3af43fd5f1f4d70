#pragma once

#include "BrowserNotifyRecord.h"

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class IPrinterChoice;
class QTextDocument;

namespace platform {
class UiServices;
}

// The page viewer of a dialog: shows a local HTML page and prints it. It
// takes a placeholder control's place, loads only about:blank and files of
// the folder it is allowed (nothing from the network, no scripts), and tells
// its owner what happens through notify, one record per event. Loading
// finishes on the next turn of the event loop, like any page load; text
// handed over before that waits and is written once it has.
class CHtmlBrowserWnd : public QWidget
{
    Q_OBJECT
public:
    // The viewer's own child, as the dialogs number it.
    static constexpr int kControlId = 59648;

    explicit CHtmlBrowserWnd(QWidget* parent = nullptr);

    // Puts this window in place of the dialog's control with the id: its
    // position, size, place in the layout and name; the control is deleted.
    // False when the dialog has no such control.
    bool CreateFromControl(QWidget& dialog, int controlId);

    // The folder whose files may be shown (with what they refer to).
    void SetAllowedFolder(const QString& folder) { m_allowedFolder = folder; }
    // Loads about:blank or a file of the allowed folder; anything else is
    // refused and the page stays as it is.
    void Navigate(const QUrl& address);
    // Empties the page; the text waiting to be written is dropped.
    void ClearDocument();
    // Appends HTML to the page once it is ready.
    void WriteText(const QString& html);

    // Prints the page with the header and footer (page-setup codes "&b"
    // and "&p") through the printer dialog; the print brackets itself with
    // the print-template notifications.
    void Print(platform::UiServices& ui, IPrinterChoice& printers, const QString& header, const QString& footer);
    // The same pages in the print preview.
    void PrintPreview(platform::UiServices& ui, const QString& header, const QString& footer);

    bool IsReady() const { return m_ready; }
    const QTextDocument* GetHtmlDocument() const;
    QTextBrowser* Control() const { return m_control; }

signals:
    void notify(BrowserNotifyRecord& record);

private:
    class Viewer;
    bool IsAllowed(const QUrl& address) const;
    void Send(BrowserNotifyRecord::Code code, const QString& url = QString(), const QString& text = QString());
    void OnLoaded(const QUrl& address);
    void WriteHtml();

    QTextBrowser* m_control = nullptr;
    int m_controlId = 0;
    QString m_allowedFolder;
    QString m_pending;
    bool m_ready = false;
    // Counts loads, so that only the last one's completion makes the page ready.
    int m_loadNumber = 0;
};
