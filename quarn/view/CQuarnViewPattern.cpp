// Pattern design: the switch between laying and pattern design, and the
// pattern bar's commands on the project's patterns and their files (new,
// choose, load, replace from a file, save with its picture, picture export,
// delete, rename).
#include "CQuarnView.h"

#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "doc/ICoordinateBars.h"
#include "doc/IPatternBar.h"
#include "doc/IStatusPane.h"
#include "doc/ITilePanel.h"
#include "pattern/CPattern.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "ExportsStringIds.h"
#include "OutputStringIds.h"
#include "PatternStringIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::LoadStr;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// The picture beside a pattern file: the file's base name with ".jpg" in the
// same folder; none when that would be the pattern file itself.
QString PictureBesidePattern(const QString& patternPath)
{
    // Only the last suffix is replaced, so "oak.v2.xml" gives "oak.v2.jpg".
    const QFileInfo pattern(patternPath);
    const QString picture = pattern.dir().filePath(pattern.completeBaseName() + QStringLiteral(".jpg"));
    // A pattern saved under a ".jpg" name would be its own picture. Returning an empty path keeps
    // SavePatternPicture from removing the pattern file that was just written.
    if (QFileInfo(picture).absoluteFilePath() == pattern.absoluteFilePath())
        return {};
    return picture;
}

// Why the pattern bar's label takes no more: the room beside the project's
// name in the pattern file's name.
QString PatternNameLimitText(const CQuarnDoc& document)
{
    return platform::FormatResStr(kStrPatternNameTooLong, document.PatternNameBytes());
}

} // namespace

// Null while laying, and also in pattern design when no pattern is active, so callers need only
// the one check.
const CPattern* CQuarnView::DesignedPattern() const
{
    return m_patternDesign ? Project().patterns.Active() : nullptr;
}

// Complete means that the origin has been fixed; OnSavePattern refuses a pattern on the same flag.
bool CQuarnView::IsDesignedPatternComplete() const
{
    const CPattern* pattern = DesignedPattern();
    return pattern && pattern->originUpdated;
}

// ---- The mode switch ----

void CQuarnView::OnPatternDesignSwitch()
{
    // Called before the flag flips, so it still runs in the mode that is being left.
    OnSelectArea();
    m_patternDesign = !m_patternDesign;
    m_doc->PatternDesign().PatternDesignSwitched();
    m_doc->Frame().tilePanel->SetTilePanelPatternMode(m_patternDesign);
    if (m_patternDesign) {
        m_doc->Frame().patternBar->ShowPatternBar(true);
        m_doc->ChangeViewState([](DocumentViewState& state) { state.patternBarShown = true; });
        // Must come before the size is set: it ends by fitting the pattern workspace to the active
        // pattern, which may change the width and height read on the next line.
        PreparePatternMode();
        SetWorkspaceSize(Project().patternWorkspaceWidth, Project().patternWorkspaceHeight);
        m_modes.SetCheck(ViewModeState::kDynamicCopyFlag, false);
    } else {
        m_doc->RefreshPatternImages();
        SetWorkspaceSize(Project().workspaceWidth, Project().workspaceHeight);
        m_transform.zoomedIn = true;
    }
    // Runs after both branches, once the workspace has the size of the mode just entered.
    ZoomAll();
    m_doc->PatternDesign().UpdateRasterStep();
    m_doc->Frame().coordinateBars->FillCoordStack(m_doc->CoordsStack(m_patternDesign));
}

void CQuarnView::PreparePatternMode()
{
    IPatternBar& patternBar = *m_doc->Frame().patternBar;
    patternBar.RefreshPatternBar();
    patternBar.ShowPatternSteps(Project().patternEnv.raster.stepX, Project().patternEnv.raster.stepY);
    const CPattern* active = Project().patterns.Active();
    patternBar.ShowPatternLabel(active ? active->name : QString());
    // Both callbacks hold the document pointer by value and nothing of this call's locals, so the
    // document has to live as long as the bar uses them. The test is the one OnRenamePattern
    // applies, so the label and the rename agree on the limit.
    patternBar.LimitPatternLabel([doc = m_doc](const QString& name) { return doc->PatternNameFitsFile(name); },
                                 [doc = m_doc] { return PatternNameLimitText(*doc); });
    // The result is not needed here because OnPatternDesignSwitch sets the workspace size right
    // after this call.
    m_doc->PatternDesign().FitWorkspaceToPattern();
}

// ---- Pattern files ----

QString CQuarnView::AskPatternFile(uint32_t titleId)
{
    // The file dialog with the picture beside each pattern file.
    ViewDialogForm form(QStringLiteral("CPreviewFileDialog"), &m_hooks.presentDialog);
    form.SetValue(QStringLiteral("title"), LoadStr(titleId));
    form.SetValue(QStringLiteral("filter"), LoadStr(kStrPatternFilter));
    form.SetValue(QStringLiteral("folder"), Settings().defaultPaths.patternDir);
    form.SetValue(QStringLiteral("defaultSuffix"), QStringLiteral("xml"));
    form.SetValue(QStringLiteral("path"), QString());
    // Cancelling gives an empty path, which OnLoadPattern takes as a silent end.
    if (m_doc->Ui().runModal(form) != platform::kDialogOk)
        return {};
    return form.Value(QStringLiteral("path")).toString();
}

// Loads a file as a new pattern or in place of the active one. A new pattern is added to the
// project first and read in place, so a failed read has to take it out again. A replacement is
// read into an object of its own and reaches the project only after the user agrees, so every
// earlier exit leaves the active pattern as it was.
void CQuarnView::OnLoadPattern(bool replaceActive)
{
    if (replaceActive && !Project().patterns.Active())
        return;
    platform::UiServices& ui = m_doc->Ui();
    const QString path = AskPatternFile(replaceActive ? kStrUpdatePatternTitle : kStrLoadPatternTitle);
    if (path.isEmpty())
        return;
    if (!DocumentPatternDesign::IsPatternFile(path)) {
        ui.messageBox(kStrNotAPatternFile, MessageIcon::Exclamation);
        return;
    }
    // Taken before a pattern is added, since DropAddedPattern needs to know which one was active
    // until then.
    const CPattern* previous = Project().patterns.Active();
    std::unique_ptr<CPattern> replacement;
    CPattern* target = nullptr;
    if (replaceActive) {
        replacement = std::make_unique<CPattern>(*m_doc);
        target = replacement.get();
    } else {
        target = m_doc->AddEmptyPattern();
    }
    // The mark is tested after the read; left over from an earlier load, it would report missing
    // tiles for a file that has them all.
    m_doc->ClearMissingTilesMark();
    SetBusy(true);
    const bool read = m_doc->ReadPatternXml(path, *target);
    SetBusy(false);
    if (!read) {
        if (!replaceActive)
            m_doc->DropAddedPattern(previous);
        ui.messageBox(kStrPatternNotLoaded, MessageIcon::Exclamation);
        return;
    }
    // Missing tiles are only reported: the pattern counts as read and loading goes on.
    if (Project().tilesMissing)
        ui.messageBox(kStrPatternTilesMissing, MessageIcon::Information);
    // Asked after the read, so the user decides only about a file that could be read. Any answer
    // but Yes leaves here, and the replacement is freed with its pointer.
    if (replaceActive) {
        if (ui.messageBox(kStrReplacePatternQuestion, MessageIcon::Question, MessageButtons::YesNoCancel)
            != MessageAnswer::Yes)
            return;
        SetBusy(true);
        m_doc->Frame().statusPane->ShowStatusText(LoadStr(kStrUpdatingPattern));
        // Ownership passes to the document here; the replacement pointer is empty afterwards.
        m_doc->ReplaceActivePattern(std::move(replacement));
        m_doc->Frame().statusPane->SetStatusReady();
        SetBusy(false);
    }
    m_doc->Frame().patternBar->RefreshPatternBar();
    m_doc->Frame().tilePanel->EnableTilePanel(true);
    // The fit stands first in the condition so that it also runs while laying. The view's own size
    // follows only in pattern design, because while laying it shows the wall's workspace.
    if (m_doc->PatternDesign().FitWorkspaceToPattern() && m_patternDesign)
        SetWorkspaceSize(Project().patternWorkspaceWidth, Project().patternWorkspaceHeight);
    Redraw();
}

void CQuarnView::OnSavePattern()
{
    const CPattern* pattern = Project().patterns.Active();
    if (!pattern)
        return;
    platform::UiServices& ui = m_doc->Ui();
    // This changes the pattern in the project before any question is asked, so the tiles stay
    // removed even if the file dialog is cancelled.
    m_doc->PatternDesign().RemoveActivePatternOutsideTiles();
    if (!pattern->originUpdated) {
        ui.messageBox(kStrPatternUnfinished, MessageIcon::Exclamation);
        return;
    }
    platform::FileDialogOptions options;
    options.title = LoadStr(kStrSavePatternTitle);
    options.filter = LoadStr(kStrPatternFilter);
    options.folder = Settings().defaultPaths.patternDir;
    options.fileName = pattern->name;
    options.defaultSuffix = QStringLiteral("xml");
    const QString path = ui.saveFileName(options);
    if (path.isEmpty())
        return;
    SetBusy(true);
    const bool written = m_doc->PatternDesign().WriteActivePatternXml(path);
    SetBusy(false);
    if (!written) {
        ui.messageBox(kStrPatternNotSaved, MessageIcon::Exclamation);
        return;
    }
    // Reached only once the pattern file is written; whatever happens to the picture, the saved
    // pattern stays.
    if (Settings().jpgExport.autoPatternSave)
        SavePatternPicture(path, *pattern);
}

// The picture beside a saved pattern; an existing one is replaced, kept or
// written elsewhere as the user answers.
void CQuarnView::SavePatternPicture(const QString& patternPath, const CPattern& pattern)
{
    platform::UiServices& ui = m_doc->Ui();
    const QString picture = PictureBesidePattern(patternPath);
    if (picture.isEmpty()) {
        ui.messageBox(kStrPatternPictureNotSaved, MessageIcon::Exclamation);
        return;
    }
    if (QFileInfo::exists(picture)) {
        // Yes replaces the picture, No asks for another file, and Cancel leaves the old picture
        // alone.
        const MessageAnswer answer = ui.messageBox(kStrPictureExists, MessageIcon::Question, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::No) {
            platform::FileDialogOptions options;
            options.title = LoadStr(kStrPatternJpgTitle);
            options.filter = LoadStr(kStrJpgFilter);
            options.folder = QFileInfo(patternPath).absolutePath();
            options.fileName = pattern.name;
            options.defaultSuffix = QStringLiteral("jpg");
            const QString other = ui.saveFileName(options);
            if (!other.isEmpty())
                ExportPatternPicture(other, pattern);
            return;
        }
        if (answer != MessageAnswer::Yes)
            return;
        // The old file is removed before drawing, so one that cannot be deleted ends the save with
        // a message of its own.
        if (!QFile::remove(picture)) {
            ui.messageBox(kStrCannotOverwrite, MessageIcon::Exclamation);
            return;
        }
    }
    if (m_doc->DrawPatternPreview(picture, pattern) != 0)
        ui.messageBox(kStrPatternPictureNotSaved, MessageIcon::Exclamation);
}

void CQuarnView::OnExportPatternJpg()
{
    const CPattern* pattern = Project().patterns.Active();
    if (!pattern)
        return;
    platform::FileDialogOptions options;
    options.title = LoadStr(kStrPatternJpgTitle);
    options.filter = LoadStr(kStrJpgFilter);
    options.folder = Settings().defaultPaths.patternDir;
    options.defaultSuffix = QStringLiteral("jpg");
    const QString path = m_doc->Ui().saveFileName(options);
    if (!path.isEmpty())
        ExportPatternPicture(path, *pattern);
}

void CQuarnView::ExportPatternPicture(const QString& path, const CPattern& pattern)
{
    IStatusPane& statusPane = *m_doc->Frame().statusPane;
    SetBusy(true);
    statusPane.ShowStatusText(LoadStr(kStrExportingPattern));
    // Two steps, one before the drawing and one after it, so the bar stands at half while the
    // picture is made.
    statusPane.BeginProgress(kStrExportingPattern, 2);
    statusPane.StepProgress();
    const int32_t result = m_doc->DrawPatternPreview(path, pattern);
    statusPane.StepProgress();
    statusPane.EndProgress();
    statusPane.SetStatusReady();
    SetBusy(false);
    if (result == -1)
        m_doc->Ui().messageBox(kStrJpgNoMemory, MessageIcon::Exclamation);
}

void CQuarnView::OnDeletePattern()
{
    const CPatternList& patterns = Project().patterns;
    if (!patterns.Active())
        return;
    // The usage is a number stored in the pattern, so it is counted afresh before it decides
    // whether the pattern may go.
    m_doc->RecountPatternUsage();
    platform::UiServices& ui = m_doc->Ui();
    // A pattern still in use is never deleted; with a usage of 3 the message names the 3 and the
    // method ends.
    if (const int32_t usage = patterns.Active()->usage; usage > 0) {
        ui.messageBox(kStrPatternInUse, LoadStr(kStrPatternInUse).arg(usage), MessageIcon::Information);
        return;
    }
    if (ui.messageBox(kStrDeletePatternQuestion, MessageIcon::Question, MessageButtons::YesNoCancel)
        != MessageAnswer::Yes)
        return;
    m_doc->DeleteActivePattern();
    // Refreshed after the deletion because the bar would otherwise go on showing the deleted
    // pattern.
    m_doc->Frame().patternBar->RefreshPatternBar();
    m_doc->PatternDesign().UpdatePatternButton();
    Redraw();
}

// The pattern files are named by the patterns' names: an empty name or
// another pattern's name would make two patterns share a file, and a name
// too long for a file name would leave the project unsaveable.
void CQuarnView::OnRenamePattern()
{
    const CPatternList& patterns = Project().patterns;
    const CPattern* active = patterns.Active();
    if (!active)
        return;
    // Blanks at the ends do not count: " Oak " is checked and stored as "Oak", and a label of
    // blanks alone is empty.
    const QString name = m_doc->Frame().patternBar->PatternLabel().trimmed();
    if (!m_doc->PatternNameFitsFile(name)) {
        m_doc->Ui().messageBox(kStrPatternNameTooLong, PatternNameLimitText(*m_doc), MessageIcon::Exclamation);
        // The bar still holds the refused text, so the stored name is put back; the same is done
        // below for a name that is taken.
        m_doc->Frame().patternBar->ShowPatternLabel(active->name);
        return;
    }
    // An empty name is treated as taken, which skips the search and shares its exit.
    bool taken = name.isEmpty();
    // The active pattern is left out by its address, so confirming an unchanged name is no
    // conflict. The search stops at the first match.
    for (int32_t i = 0; i < patterns.GetCount() && !taken; ++i)
        taken = patterns.GetAt(i) != active && patterns.GetAt(i)->name == name;
    if (taken) {
        m_doc->Ui().beep();
        m_doc->Frame().patternBar->ShowPatternLabel(active->name);
        return;
    }
    m_doc->RenameActivePattern(name);
    m_doc->Frame().patternBar->RefreshPatternBar();
}
