// The view's import of an older catalogue: the questions before it, the
// import with its progress window and brand dialog, the result.
#include "CDialogFamilyBrand.h"
#include "CDialogProgress.h"
#include "CEditorState.h"
#include "CQuarnEditDoc.h"
#include "CQuarnEditView.h"
#include "CatalogLists.h"
#include "CatalogPaths.h"
#include "EditorMessageIds.h"
#include "FliesenImport.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QCursor>

namespace {

// The same number serves as the id of the message box and of the text loaded for it, so the two
// must stay in step.
constexpr uint32_t kImportedWithMdbFaults = 643;
constexpr uint32_t kTreeQuestion = 647;
constexpr uint32_t kOlderFilter = 1003;
constexpr uint32_t kTargetRootTitle = 1101;
constexpr uint32_t kSourceRootTitle = 1102;
constexpr uint32_t kOlderTitle = 1207;

// The import's windows: the progress window and the brand dialog.
class ViewImportHost : public FliesenImportHost {
public:
    // The progress window opens with the host and closes when the host is destroyed, so the host's
    // scope decides how long it is seen.
    ViewImportHost(platform::UiServices& ui, CEditorState& state, QWidget* parent)
        : m_ui(ui), m_state(state), m_parent(parent)
    {
        m_progress.show();
    }

    // Runs in the middle of the import. Anything but OK comes back as no brand, and the import has
    // to deal with that. The database pointer is dereferenced untested; OnImportFliesen has
    // checked it before.
    std::optional<FamilyBrand> ChooseBrand(const QString& manufacturer) override
    {
        CDialogFamilyBrand dialog(m_ui, *m_state.database, m_state, manufacturer, m_parent);
        if (m_ui.runModal(dialog) != platform::kDialogOk)
            return std::nullopt;
        return dialog.Choice();
    }
    void ShowStep(const QString& caption) override { m_progress.SetText(caption); }
    // Starts the bar afresh for a step: with 200 rows, 200 calls of StepIt fill it.
    void SetStepRange(int32_t rows) override
    {
        m_progress.SetRange(0, rows);
        m_progress.SetStep(1);
        m_progress.SetPos(0);
    }
    void StepIt() override { m_progress.StepIt(); }

private:
    platform::UiServices& m_ui;
    CEditorState& m_state;
    QWidget* m_parent;
    CDialogProgress m_progress;
};

} // namespace

// Asks for the old catalogue, its texture root and the target root in turn; an empty answer ends
// the command before the import starts. Every box and the reload come after the import's block has
// closed.
void CQuarnEditView::OnImportFliesen()
{
    CEditorState& state = *m_context.state;
    if (!m_context.vornik || !state.database)
        return;
    platform::UiServices& ui = *m_context.ui;
    platform::FileDialogOptions dialog;
    dialog.title = platform::LoadStr(kOlderTitle);
    dialog.filter = platform::LoadStr(kOlderFilter);
    dialog.folder = state.olderImportStartFolder;
    dialog.defaultSuffix = QStringLiteral("mdb");
    FliesenImportPaths paths;
    paths.olderCatalogue = ui.openFileName(dialog);
    if (paths.olderCatalogue.isEmpty())
        return;
    // Each folder becomes the start of the next question and is remembered even if a later
    // question is cancelled.
    state.olderImportStartFolder = FolderOfPath(paths.olderCatalogue);
    paths.sourceTextureRoot = ui.folderName(platform::LoadStr(kSourceRootTitle), state.olderImportStartFolder);
    if (paths.sourceTextureRoot.isEmpty())
        return;
    state.olderImportStartFolder = paths.sourceTextureRoot;
    paths.targetTextureRoot = ui.folderName(platform::LoadStr(kTargetRootTitle), state.olderImportStartFolder);
    if (paths.targetTextureRoot.isEmpty())
        return;
    // No is a valid answer here, not a cancel: it only sets the option.
    paths.texturesInTree = ui.question(kTreeQuestion);
    // Comes before the replace question, so declining the replacement still leaves the copy
    // command run.
    OnDatabaseCopy();
    if (!ui.question(editmsg::kReplaceQuestion))
        return;

    int32_t result;
    {
        m_busy = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Declared before the import, which takes it by reference, so it is destroyed after it.
        // The end of the block also closes the progress window before the result is told.
        ViewImportHost host(ui, state, this);
        CFliesenImport import(state, ui, *m_context.clock, *m_context.vornik, host);
        result = import.ImportFliesen(paths);
        m_document.errorCount = import.ErrorCount();
        QApplication::restoreOverrideCursor();
        m_busy = false;
    }
    state.textureRoot = paths.targetTextureRoot;
    // A non-zero result outranks the count: with 5 errors and a failure only the failure box
    // appears, with 5 errors and result 0 the box names the 5.
    if (result != 0)
        ui.messageBox(editmsg::kImportFailed, platform::MessageIcon::Stop);
    else if (m_document.errorCount > 0)
        ui.messageBox(kImportedWithMdbFaults,
                      platform::LoadStr(kImportedWithMdbFaults).arg(m_document.errorCount),
                      platform::MessageIcon::Information);
    else
        ui.messageBox(editmsg::kImported, platform::MessageIcon::Information);
    ResetFilterAndReload();
}
