// The XML catalogue commands of the view: export, import, and the reload
// that follows every import.
#include "CDialogProgress.h"
#include "CEditorState.h"
#include "CQuarnEditDoc.h"
#include "CQuarnEditView.h"
#include "CatalogLists.h"
#include "EditorMessageIds.h"
#include "ImportPictures.h"
#include "TransferProgress.h"
#include "XmlCatalogExport.h"
#include "XmlCatalogImport.h"
#include "strings/ResStrings.h"
#include "ui/Clock.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

namespace {

constexpr uint32_t kXmlFilter = 1002;
constexpr uint32_t kExportTitle = 1205;
constexpr uint32_t kImportTitle = 1206;
constexpr uint32_t kExportFailed = 638;
constexpr uint32_t kExported = 639;
constexpr uint32_t kImportedWithXmlFaults = 642;
constexpr uint32_t kUnknownUser = 911;
constexpr uint32_t kEmptyPrices = 875;

// Shared by export and import; the import clears the suffix again before it opens its dialog.
platform::FileDialogOptions XmlDialog(uint32_t title)
{
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(title);
    options.filter = platform::LoadStr(kXmlFilter);
    options.defaultSuffix = QStringLiteral("xml");
    return options;
}

// The progress window of a transfer, with the wait cursor while it lives;
// with Storno when the transfer can stop.
class TransferWindow : public TransferProgress {
public:
    enum class Stop { NotOffered, Offered };
    // The cancel button is added before the window shows. Unless the caller asks for it, a
    // transfer offers none.
    explicit TransferWindow(QWidget* parent, Stop stop = Stop::NotOffered) : m_dialog(parent)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (stop == Stop::Offered)
            m_dialog.OfferCancel();
        m_dialog.show();
    }
    ~TransferWindow() override { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time.
    TransferWindow(const TransferWindow&) = delete;
    TransferWindow& operator=(const TransferWindow&) = delete;

    void Step(uint32_t captionId) override { m_dialog.SetText(platform::LoadStr(captionId)); }
    // Begins a new count from 0: with 50 items, 50 calls of Advance fill the bar.
    void Range(int32_t items) override
    {
        m_dialog.SetRange(0, items);
        m_dialog.SetStep(1);
        m_dialog.SetPos(0);
    }
    void Advance() override { m_dialog.StepIt(); }
    // Only hands on the dialog's state; the running transfer has to ask for it and stop by itself.
    bool CancelRequested() override { return m_dialog.CancelRequested(); }

private:
    CDialogProgress m_dialog;
};

// A failed transfer in one box: what failed, the file (unless the reason
// names it) and why.
void ShowTransferFailure(platform::UiServices& ui, uint32_t failed, const QString& path, const QString& reason)
{
    // The reason is searched for the path in native form, with backslashes on Windows. A reason
    // that spells it with forward slashes does not match, and the file gets its own line.
    const QString file = QDir::toNativeSeparators(path);
    QString text = platform::LoadStr(failed) + QStringLiteral("\n\n");
    if (!reason.contains(file))
        text += file + QStringLiteral("\n");
    text += reason;
    ui.messageBox(failed, text, platform::MessageIcon::Stop);
}

} // namespace

// An empty path means the dialog was cancelled, and nothing is written. The database is used
// without a test, so it must be open when the command runs.
void CQuarnEditView::OnExportXml()
{
    CEditorState& state = *m_context.state;
    const QString path = m_context.ui->saveFileName(XmlDialog(kExportTitle));
    if (path.isEmpty())
        return;
    XmlExportResult result;
    {
        // The inner block ends the progress window and the wait cursor before the result box
        // opens.
        TransferWindow progress(this);
        result = ExportXmlCatalog(*state.database, path, state.identification, m_context.clock->now(), &progress);
    }
    if (result.ok) {
        m_context.ui->messageBox(kExported, platform::MessageIcon::Information);
        return;
    }
    ShowTransferFailure(*m_context.ui, kExportFailed, path, result.error);
}

// Asks for the file, runs the copy command, and only then asks whether to replace. After the
// import the result is told and the view reloaded.
void CQuarnEditView::OnImportXml()
{
    CEditorState& state = *m_context.state;
    platform::FileDialogOptions dialog = XmlDialog(kImportTitle);
    dialog.defaultSuffix.clear();
    const QString path = m_context.ui->openFileName(dialog);
    if (path.isEmpty())
        return;
    OnDatabaseCopy();
    if (!m_context.ui->question(editmsg::kReplaceQuestion))
        return;
    // Collects the settings before the run starts, so one import works with one time stamp and one
    // set of separators.
    XmlImportOptions options;
    options.update = state.ini.importXmlUpdate;
    options.textureRoot = state.textureRoot;
    options.sizeSeparator = state.sizeSeparator;
    options.nameSeparator = state.nameSeparator;
    options.unknownUser = platform::LoadStr(kUnknownUser);
    options.now = m_context.clock->now();
    options.logFolder = state.DataFolder();
    XmlImportResult result;
    {
        m_busy = true;
        // This transfer can be stopped; a stop comes back as the outcome Cancelled, which
        // ShowImportResult tells without an error icon.
        TransferWindow progress(this, TransferWindow::Stop::Offered);
        result = ImportXmlCatalog(*state.database, path, options, state.importLog, &progress);
        m_busy = false;
    }
    // The full count, empty prices included; only the text shown to the user leaves them out.
    m_document.errorCount = result.errorCount;
    ShowImportResult(path, result);
    // Also after a cancelled or failed import, so that the view shows what the database now holds.
    ResetFilterAndReload();
}

void CQuarnEditView::FinishInterruptedImport()
{
    // The leading :: picks the free function; without it the name would find this method, which
    // takes no arguments. An empty text in its result means there is nothing to tell.
    const InterruptedImport interrupted =
        ::FinishInterruptedImport(*m_context.state->database, m_context.state->textureRoot, m_context.state->DataFolder());
    if (!interrupted.text.isEmpty())
        m_context.ui->messageBox(interrupted.id, interrupted.text,
                                 interrupted.unresolved ? platform::MessageIcon::Exclamation
                                                        : platform::MessageIcon::Information);
}

// A notice comes first whatever the outcome. Then one box follows: the cancel message, the failure
// with its file, or the success text with its counts.
void CQuarnEditView::ShowImportResult(const QString& path, const XmlImportResult& result)
{
    if (!result.notice.isEmpty())
        m_context.ui->messageText(result.notice, platform::MessageIcon::Information);
    if (result.outcome == XmlImportResult::Outcome::Cancelled) {
        m_context.ui->messageText(result.message, platform::MessageIcon::Information);
        return;
    }
    if (result.outcome != XmlImportResult::Outcome::Imported) {
        ShowTransferFailure(*m_context.ui, editmsg::kImportFailed, path, result.message);
        return;
    }
    // Empty prices are how a catalogue without prices reads back, not
    // damage: they are told as a note after the faults.
    const int32_t faults = result.errorCount - result.emptyPrices;
    // With 7 errors, 5 of them empty prices, the box names 2 faults and the note below names 5.
    // With 5 and 5 the plain success text stays, followed by the note.
    QString text = faults > 0
                       ? platform::LoadStr(kImportedWithXmlFaults).replace(QStringLiteral("%1"), QString::number(faults))
                       : platform::LoadStr(editmsg::kImported);
    if (result.emptyPrices > 0)
        text += QStringLiteral("\n") + platform::LoadStr(kEmptyPrices).arg(result.emptyPrices);
    m_context.ui->messageBox(faults > 0 ? kImportedWithXmlFaults : editmsg::kImported, text,
                             platform::MessageIcon::Information);
}

// Used after both kinds of import. The family and serie lists are read here because ReloadTiles
// does not read them.
void CQuarnEditView::ResetFilterAndReload()
{
    CEditorState& state = *m_context.state;
    LoadFamilyList(*state.database, state.viewingLanguage, noValue, state.familyList);
    LoadSerieList(*state.database, state.viewingLanguage, noValue, state.serieList);
    // ReloadTiles reads the other lists again and, with no narrowing,
    // leaves the filter bar at its "all" items.
    state.tileEntries.ResetNarrowing();
    // Must follow ResetNarrowing: the reload builds the filter bar and filters the tiles by the
    // narrowing ids, and ids from before the import may no longer exist.
    ReloadTiles();
}
