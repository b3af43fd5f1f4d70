// The database commands of the view: open, new, close, copy, the password
// change and the hand-over from the main program at the first focus.
#include "CDialogGlobalSettings.h"
#include "CDialogPassword.h"
#include "CDialogPasswordChange.h"
#include "CEditorState.h"
#include "CFilterToolbar.h"
#include "CMainFrame.h"
#include "CMainToolBar.h"
#include "CQuarnEditView.h"
#include "CatalogLists.h"
#include "CatalogPaths.h"
#include "DatabaseCommands.h"
#include "DatabaseFile.h"
#include "EditorCommandIds.h"
#include "EditorHandOver.h"
#include "EditorMessageIds.h"
#include "files/FileLookup.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>

namespace {

constexpr uint32_t kOpenTitle = 1200;
constexpr uint32_t kNewTitle = 1201;
constexpr uint32_t kCopyTitle = 1202;
constexpr uint32_t kNewFailed = 610;
constexpr uint32_t kCopyFailed = 611;
constexpr uint32_t kRectangle = 900;
constexpr uint32_t kCutRectangle = 901;

// Builds the options shared by the open, new and copy dialogs. The suffix is set for saving alone,
// so that a name typed without an extension ends in mdb.
platform::FileDialogOptions DatabaseDialog(uint32_t title, const QString& folder, bool save)
{
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(title);
    options.filter = platform::LoadStr(editmsg::kDatabaseFilter);
    options.folder = folder;
    if (save)
        options.defaultSuffix = QStringLiteral("mdb");
    return options;
}

// Compares canonical paths, so two spellings of one file, or a link to it, count as the same. The
// canonical path of a file that does not exist is empty, and the first test keeps two missing
// files from passing as equal.
bool SameFile(const QString& first, const QString& second)
{
    const QString a = QFileInfo(first).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(second).canonicalFilePath();
}

} // namespace

void CQuarnEditView::ShowDatabaseError(const QString& error)
{
    m_context.ui->messageText(error, platform::MessageIcon::Exclamation);
}

// The dialog starts from the values in the state and writes them back after OK alone; a cancel
// leaves password, identification and texture root as they were.
bool CQuarnEditView::RunPasswordDialog()
{
    CEditorState& state = *m_context.state;
    CDialogPassword dialog(*m_context.ui, {state.password, state.identification, state.textureRoot},
                           state.browseStartFolder, this);
    if (m_context.ui->runModal(dialog) != platform::kDialogOk)
        return false;
    const CDialogPassword::Values values = dialog.Fields();
    state.password = values.password;
    state.identification = values.identification;
    state.textureRoot = values.textureRoot;
    return true;
}

// Shows its own message on failure, so callers just return on false. It does not record the path
// or title: that is left to TakeOpenedDatabase, which callers run after a true result.
bool CQuarnEditView::OpenChosenDatabase(const QString& path)
{
    CEditorState& state = *m_context.state;
    // A file that cannot be a database is told before the parameters are
    // asked for.
    if (const QString problem = DatabaseFileProblem(InspectDatabaseFile(path), path); !problem.isEmpty()) {
        ShowDatabaseError(problem);
        return false;
    }
    // Runs before the dialog, which is filled from state.textureRoot. The result is kept for
    // ConfirmTextureRoot, which is reached after OK only.
    const bool known = PrepareTextureRoot(state, path);
    if (RunPasswordDialog())
        ConfirmTextureRoot(state, path, known);
    QString error;
    if (!OpenCatalogDatabase(state, path, error)) {
        ShowDatabaseError(error);
        return false;
    }
    FinishInterruptedImport();
    return true;
}

// Call this after the catalogue has been opened. It sets databaseOpen, without which the title and
// bevel handlers of the form return at once, and drops the entries, narrowing and filter of the
// database shown before, so that none of them carries over into the next ReloadTiles.
void CQuarnEditView::TakeOpenedDatabase(const QString& path, const QString& title)
{
    CEditorState& state = *m_context.state;
    state.databasePath = path;
    state.databaseTitle = title;
    SetDocumentTitle(title);
    state.databaseOpen = true;
    state.tileEntries.RemoveAll();
    state.tileEntries.ResetNarrowing();
    state.tileEntries.filterActive = false;
    state.tileEntries.filter.Reset();
}

void CQuarnEditView::ChooseReadingLanguage()
{
    CEditorState& state = *m_context.state;
    LoadLanguageList(*state.database, state.languageList);
    ReadLanguageCount(*state.database, state.LanguageRowCount(), state.languageCount);
    m_frame.MainToolBar()->FillViewingLanguages(state.languageList, state.languageCount);
    // viewingLanguage counts from 1 and the combo rows from 0, so language 1 selects row 0.
    m_frame.MainToolBar()->viewingLanguageCombo()->setCurrentIndex(state.viewingLanguage - 1);
    state.SetViewingLanguage(SelectReadingLanguage(state.languageList, state.languageCount, InterfaceLanguageCodes()));
}

// The row number is the stored shape value: TakeFormValues writes currentIndex into
// geometry.shape, and EnableShapeControls takes a row above 0 as cut. Row 0 must therefore stay
// the rectangle and row 1 the cut rectangle. The clear keeps a second opening from doubling the
// rows.
void CQuarnEditView::PrepareShapeCombo()
{
    EnableFormButtons();
    auto* shape = static_cast<QComboBox*>(Control(editcmd::kShapeCombo));
    shape->clear();
    shape->addItem(platform::LoadStr(kRectangle));
    shape->addItem(platform::LoadStr(kCutRectangle));
}

void CQuarnEditView::OnDatabaseOpen()
{
    CEditorState& state = *m_context.state;
    const QString path = m_context.ui->openFileName(
        DatabaseDialog(kOpenTitle, state.settings.defaultPaths.databaseDir, false));
    // An empty path means that the dialog was cancelled. Either way out comes before
    // TakeOpenedDatabase, so the recorded path and title are not touched.
    if (path.isEmpty() || !OpenChosenDatabase(path))
        return;
    TakeOpenedDatabase(path, QFileInfo(path).fileName());
    ChooseReadingLanguage();
    ReloadTiles();
    PrepareShapeCombo();
}

void CQuarnEditView::OnDatabaseNew()
{
    CEditorState& state = *m_context.state;
    const QString path = m_context.ui->saveFileName(
        DatabaseDialog(kNewTitle, state.settings.defaultPaths.databaseDir, true));
    if (path.isEmpty())
        return;
    // The template is copied beside the target and renamed over it: a
    // failure leaves an existing file as it was.
    const std::optional<QString> templatePath =
        platform::FindInFolder(m_context.programFolder, QStringLiteral("QuarnEdit.dbt"));
    QString error;
    // The template path is dereferenced only when it was found. A missing template and a failed
    // copy share one message, and the text in error is not shown.
    if (!templatePath || !CopyDatabaseFile(*templatePath, path, error)) {
        m_context.ui->messageBox(kNewFailed, platform::MessageIcon::Exclamation);
        return;
    }
    if (!OpenChosenDatabase(path))
        return;
    TakeOpenedDatabase(path, QFileInfo(path).fileName());
    ReloadTiles();
    PrepareShapeCombo();
}

void CQuarnEditView::OnDatabaseClose()
{
    CEditorState& state = *m_context.state;
    // The numbers are the catalogue combos of the form, brand to gloss.
    for (const int id : {1016, 1018, 1020, 1022, 1024, 1026, 1028, editcmd::kShapeCombo, editcmd::kItemLanguageCombo})
        static_cast<QComboBox*>(Control(id))->clear();
    {
        // Clearing the list would otherwise send selection signals in the middle of closing. The
        // block ends the silence right after the clear.
        const QSignalBlocker quiet(m_tileList);
        m_tileList->clear();
    }
    m_counter->setText(QStringLiteral("0 "));
    CloseCatalogDatabase(state, platform::LoadStr(editmsg::kNoDatabase));
    // Read after CloseCatalogDatabase, which was handed the text for no database.
    SetDocumentTitle(state.databaseTitle);
    EnableFormButtons();
    CFilterToolbar* bar = m_frame.FilterToolBar();
    for (const CFilterToolbar::Level level : {CFilterToolbar::Brand, CFilterToolbar::Family, CFilterToolbar::Serie}) {
        bar->Combo(level)->clear();
        bar->Combo(level)->setEnabled(false);
    }
}

void CQuarnEditView::OnDatabaseCopy()
{
    const CEditorState& state = *m_context.state;
    const QString target = m_context.ui->saveFileName(
        DatabaseDialog(kCopyTitle, QFileInfo(state.databasePath).path(), true));
    if (target.isEmpty())
        return;
    // A copy onto the open database itself would replace the file under it.
    QString error;
    // SameFile is asked first, so no copy is started onto the open file. Both cases end in the
    // same message.
    if (SameFile(target, state.databasePath) || !CopyDatabaseFile(state.databasePath, target, error))
        m_context.ui->messageBox(kCopyFailed, platform::MessageIcon::Exclamation);
}

// Works on the path entered in the dialog, which need not be the open database. One dialog object
// serves all rounds of the loop, which is why the typed values survive a refusal.
void CQuarnEditView::OnPasswordChange()
{
    platform::UiServices& ui = *m_context.ui;
    CDialogPasswordChange dialog(ui, this);
    // The dialog stays (is shown again with what was typed) until its
    // fields pass and the change succeeds, or it is cancelled.
    while (ui.runModal(dialog) == platform::kDialogOk) {
        const CDialogPasswordChange::Values values = dialog.Fields();
        // The check gives the number of a message, or 0 when the fields pass.
        if (const uint32_t message = CheckPasswordChange(values.databasePath, values.oldPassword,
                                                         values.newPassword, values.verification)) {
            ui.messageBox(message, platform::MessageIcon::None);
            continue;
        }
        QString error;
        if (ChangeDatabasePassword(values.databasePath, values.oldPassword, values.newPassword, error))
            return;
        ShowDatabaseError(error);
    }
}

// Does its work at the first focus and returns at once on later ones. The hand-over values go into
// the state before the settings and the database are opened, because OpenStartupDatabase takes its
// path from there.
void CQuarnEditView::OnSetFocus()
{
    if (m_frame.firstFocusDone)
        return;
    // The window opens a little larger than the form, in its normal state.
    m_frame.resize(m_frame.size() + QSize(40, 40));
    m_frame.DockToolBars();
    if (m_context.hideSplash)
        m_context.hideSplash();
    // Set before the dialogs below: closing one can give the view the focus again, and that nested
    // call must find the flag set.
    m_frame.firstFocusDone = true;
    CEditorState& state = *m_context.state;
    const std::optional<EditorHandOver> handOver = TakeEditorHandOver(m_context.runtimeFolder);
    if (handOver) {
        state.databasePath = handOver->database;
        state.databaseTitle = FileTitleOfPath(handOver->database);
        state.textureRoot = handOver->textureDir;
    }
    // Without a main ini path the settings are asked for first, ahead of opening the handed-over
    // database.
    if (state.ini.mainIniPath.isEmpty())
        OnSettings();
    if (handOver)
        OpenStartupDatabase();
}

// Expects databasePath, databaseTitle and textureRoot from OnSetFocus, so it needs neither a file
// dialog nor the texture root steps of OpenChosenDatabase.
void CQuarnEditView::OpenStartupDatabase()
{
    CEditorState& state = *m_context.state;
    RunPasswordDialog();
    QString error;
    if (!OpenCatalogDatabase(state, state.databasePath, error)) {
        ShowDatabaseError(error);
        // OnSetFocus stored the path and title before anything was opened; a failure takes them
        // back, so the state does not name a database that is not open.
        state.databasePath.clear();
        state.databaseTitle = platform::LoadStr(editmsg::kNoDatabase);
        return;
    }
    FinishInterruptedImport();
    // Path and title are already in the state; the call is needed for the window title, the open
    // flag and the filter reset.
    TakeOpenedDatabase(state.databasePath, state.databaseTitle);
    ChooseReadingLanguage();
    ReloadTiles();
    PrepareShapeCombo();
}
