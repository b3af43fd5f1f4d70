/*
 * Shows a local HTML page in a text browser, limits what it may load, and reports loading and
 * printing to the owner through notify. Navigate asks the owner, checks the address and loads at
 * once, but leaves the rest to OnLoaded on a later event loop turn. Text from WriteText collects
 * in m_pending until m_ready is set there. Print and PrintPreview work on the document the control
 * currently holds.
 */
#include "CHtmlBrowserWnd.h"

#include "HtmlPagePrint.h"
#include "HtmlPrintPreview.h"

#include "dialogs/FieldExchange.h"
#include "files/Containment.h"
#include "ui/UiServices.h"

#include <QFile>
#include <QLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QUrl kBlank(QStringLiteral("about:blank"));

} // namespace

// The text browser with its resources limited to the allowed folder: a
// picture or style sheet from anywhere else is not loaded.
class CHtmlBrowserWnd::Viewer : public QTextBrowser
{
public:
    explicit Viewer(CHtmlBrowserWnd& owner) : QTextBrowser(&owner), m_owner(owner) {}

    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl address = source().resolved(name);
        if (!address.isLocalFile() || !m_owner.IsAllowed(address))
            return QVariant();
        return QTextBrowser::loadResource(type, address);
    }

private:
    CHtmlBrowserWnd& m_owner;
};

CHtmlBrowserWnd::CHtmlBrowserWnd(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_control = new Viewer(*this);
    m_control->setObjectName(platform::ControlName(kControlId));
    // Links do not lead away from the page.
    m_control->setOpenLinks(false);
    m_control->setOpenExternalLinks(false);
    layout->addWidget(m_control);
    // Leaving a link emits an empty address, which clears the status text.
    connect(m_control, &QTextBrowser::highlighted, this,
            [this](const QUrl& link) { Send(BrowserNotifyRecord::kStatusTextChange, QString(), link.toString()); });
    // Starts a blank load, so the page becomes ready for WriteText even if the owner never
    // navigates.
    Navigate(kBlank);
}

bool CHtmlBrowserWnd::CreateFromControl(QWidget& dialog, int controlId)
{
    QWidget* placeholder = dialog.findChild<QWidget*>(platform::ControlName(controlId));
    if (!placeholder)
        return false;
    QWidget* parent = placeholder->parentWidget();
    setParent(parent);
    setGeometry(placeholder->geometry());
    // replaceWidget hands back the placeholder's layout item, which the caller owns, or null if it
    // was not in the layout; deleting null does nothing.
    if (parent && parent->layout())
        delete parent->layout()->replaceWidget(placeholder, this);
    delete placeholder;
    // The name is taken after the placeholder is gone, so a search by this id cannot find the old
    // control. Showing comes last because setParent hides a widget.
    setObjectName(platform::ControlName(controlId));
    m_controlId = controlId;
    setVisible(true);
    return true;
}

bool CHtmlBrowserWnd::IsAllowed(const QUrl& address) const
{
    if (address == kBlank)
        return true;
    return address.isLocalFile() && !m_allowedFolder.isEmpty()
           && platform::IsPathUnderRoot(m_allowedFolder, address.toLocalFile());
}

void CHtmlBrowserWnd::Navigate(const QUrl& address)
{
    m_ready = false;
    m_pending.clear();
    // The record lives on this stack and cancel is read straight after the signal, so the owner
    // must be connected directly and decide before its slot returns.
    BrowserNotifyRecord record(this, m_controlId, BrowserNotifyRecord::kBeforeNavigate);
    record.url = address.toString();
    emit notify(record);
    if (record.cancel || !IsAllowed(address))
        return;
    Send(BrowserNotifyRecord::kDownloadBegin, address.toString());
    if (address == kBlank) {
        m_control->setSource(QUrl());
        m_control->clear();
    } else {
        m_control->setSource(address, QTextDocument::HtmlResource);
    }
    Send(BrowserNotifyRecord::kDownloadComplete, address.toString());
    // A newer load makes older completions void. When the constructor's blank load is number 1 and
    // the offer follows as number 2 before the event loop runs, the timer for 1 finds 2 and does
    // nothing.
    const int load = ++m_loadNumber;
    QTimer::singleShot(0, this, [this, load, address] {
        if (load == m_loadNumber)
            OnLoaded(address);
    });
}

void CHtmlBrowserWnd::OnLoaded(const QUrl& address)
{
    // Must be set before WriteHtml, which otherwise returns at once. The waiting text is thus in
    // the page before the owner hears that it is complete.
    m_ready = true;
    WriteHtml();
    Send(BrowserNotifyRecord::kNavigateComplete, address.toString());
    Send(BrowserNotifyRecord::kTitleChange, QString(), m_control->documentTitle());
    Send(BrowserNotifyRecord::kDocumentComplete, address.toString());
}

void CHtmlBrowserWnd::ClearDocument()
{
    m_pending.clear();
    m_control->clear();
}

void CHtmlBrowserWnd::WriteText(const QString& html)
{
    m_pending += html;
    WriteHtml();
}

void CHtmlBrowserWnd::WriteHtml()
{
    if (!m_ready || m_pending.isEmpty())
        return;
    // The cursor may be anywhere after a click, and insertHtml writes at the cursor, so it is
    // moved to the end first.
    m_control->moveCursor(QTextCursor::End);
    m_control->insertHtml(m_pending);
    m_pending.clear();
}

const QTextDocument* CHtmlBrowserWnd::GetHtmlDocument() const { return m_control->document(); }

void CHtmlBrowserWnd::Print(platform::UiServices& ui, IPrinterChoice& printers, const QString& header,
                            const QString& footer)
{
    Send(BrowserNotifyRecord::kPrintTemplateInstantiation);
    HtmlPagePrint job(ui, printers, *m_control->document(), header, footer);
    job.m_pParentWnd = this;
    job.m_strTitle = m_control->documentTitle();
    job.Print();
    Send(BrowserNotifyRecord::kPrintTemplateTeardown);
}

void CHtmlBrowserWnd::PrintPreview(platform::UiServices& ui, const QString& header, const QString& footer)
{
    Send(BrowserNotifyRecord::kPrintTemplateInstantiation);
    HtmlPrintPreview preview(*m_control->document(), header, footer, window());
    // Blocks until the preview closes, so the teardown follows only then and the owner's buttons
    // stay off meanwhile.
    ui.runModal(preview);
    Send(BrowserNotifyRecord::kPrintTemplateTeardown);
}

void CHtmlBrowserWnd::Send(BrowserNotifyRecord::Code code, const QString& url, const QString& text)
{
    BrowserNotifyRecord record(this, m_controlId, code);
    record.url = url;
    record.text = text;
    emit notify(record);
}
