// Autosave and recovery: a copy of the modified project in the autosave
// folder at every tick of the main frame's timer, offered for reopening when
// the program did not end in order.
#include "doc/parts/DocumentAutoSave.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"
#include "doc/DocumentFrame.h"
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "doc/IAutoSaveTimer.h"
#include "doc/SaveRefusal.h"

#include "doc/AutoSaveFolder.h"
#include "CQuarnSettings.h"
#include "hostside/IHostProject.h"

#include "pattern/CPattern.h"
#include "projectfile/PatternFileName.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/ProjectXmlText.h"

#include "files/Paths.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "xml/XmlDocument.h"
#include "xml/XmlStreamedDocument.h"
#include "AutoSaveStringIds.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kDefaultMinutes = 3;
constexpr int64_t kMillisecondsPerMinute = 60000;


// The copy at the path is a project (not a host project's list); a copy
// that does not read is left to the reading that shows why.
bool CopyHoldsProject(const QString& path)
{
    platform::XmlDocument document;
    document.setElementLimit(projectfile::kElementLimit);
    return document.load(path) && projectfile::HoldsProject(document);
}

} // namespace

QString DocumentAutoSave::AutoSaveFolder() const { return Doc().Settings().defaultPaths.autoSaveDir; }

int32_t DocumentAutoSave::StartAutoSaveTimer()
{
    Doc().Frame().autoSaveTimer->StopAutoSaveTimer();
    if (!Doc().Settings().autoSave.enabled || !Doc().IsFirstInstance())
        return 0;
    const int32_t minutes = Doc().Settings().autoSave.minutes > 0 ? Doc().Settings().autoSave.minutes : kDefaultMinutes;
    // A period beyond the timer's range runs at its longest.
    const int64_t period = std::min<int64_t>(minutes * kMillisecondsPerMinute, std::numeric_limits<int32_t>::max());
    if (!Doc().Frame().autoSaveTimer->StartAutoSaveTimer(int32_t(period)))
        Doc().Ui().messageBox(kStrTimerFailed, platform::MessageIcon::Exclamation);
    return 0;
}

int32_t DocumentAutoSave::AutoSave()
{
    // The timer comes through a laying's progress too: the project is half
    // laid then, and its counts are the laying's to make.
    if (!Doc().IsFirstInstance() || Doc().IsLayingRunning())
        return 0;
    const QString folder = AutoSaveFolder();
    // The copy of a host project is a copy of its list with its documents.
    if (Doc().IsHostMacroMode()) {
        QString error;
        if (!Doc().Host().HostProject() || !Doc().Host().HostProject()->IsListOpen())
            return 0;
        if (!autosave::PrepareFolder(folder, &error))
            ReportAutoSaveRefusal(error);
        else
            Doc().Host().HostProject()->SaveAutoSaveCopy(
                platform::JoinPath(folder, QString::fromUtf16(autosave::kCopyFileName)));
        return 0;
    }
    if (!Doc().IsModified()) {
        // The saved file holds the work: an older copy would only offer
        // less than it.
        autosave::DeleteAutoSaveFiles(folder);
        return 0;
    }
    WriteDocumentCopy();
    return 0;
}

bool DocumentAutoSave::WriteDocumentCopy()
{
    const QString folder = AutoSaveFolder();
    QString error;
    if (!autosave::PrepareFolder(folder, &error)) {
        ReportAutoSaveRefusal(error);
        return false;
    }
    const QString path = platform::JoinPath(folder, QString::fromUtf16(autosave::kCopyFileName));
    const QString prefix = PatternFilePrefix(path);
    QString cancelledArea;
    // A cancelled count leaves the copy as it was; the next one takes the
    // area unlaid.
    std::optional<platform::XmlStreamedDocument> document = Doc().BuildProjectXml(cancelledArea);
    if (!document)
        return false;
    // The copy's own names are checked: "quarn_autosave_" before a pattern's
    // name may not fit where the project's name did.
    if (const std::optional<SaveRefusal> refusal =
            Doc().WriteProjectFiles(path, *document, PatternFileWrite::Snapshot)) {
        ReportAutoSaveRefusal(refusal->text);
        return false;
    }
    // Only now may the older copy's pattern files that this one no longer
    // names go.
    QStringList written{QString::fromUtf16(autosave::kCopyFileName)};
    for (int32_t i = 0; i < Project().patterns.GetCount(); ++i)
        written << QFileInfo(PatternFilePath(prefix, Project().patterns.GetAt(i)->name, kPatternFileExtension))
                       .fileName();
    autosave::DeleteAutoSaveFiles(folder, written);
    return true;
}

bool DocumentAutoSave::KeepWorkForRecovery()
{
    if (!Doc().IsFirstInstance())
        return false;
    IHostProject* hostProject = Doc().Host().HostProject();
    if (hostProject && hostProject->IsListOpen() && Doc().Host().Binding().isDomalProject) {
        QString error;
        if (!autosave::PrepareFolder(AutoSaveFolder(), &error)) {
            ReportAutoSaveRefusal(error);
            return false;
        }
        m_keepCopy = hostProject->SaveAutoSaveCopyWithOpenDocument(
            platform::JoinPath(AutoSaveFolder(), QString::fromUtf16(autosave::kCopyFileName)));
    } else {
        m_keepCopy = WriteDocumentCopy();
    }
    return m_keepCopy;
}

void DocumentAutoSave::ReportAutoSaveRefusal(const QString& reason)
{
    Doc().Ui().messageBox(kStrAutoSaveNotMade, platform::FormatResStr(kStrAutoSaveNotMade, reason),
                    platform::MessageIcon::Exclamation);
}

int32_t DocumentAutoSave::RecoverAutoSave()
{
    const QString path = platform::JoinPath(AutoSaveFolder(), QString::fromUtf16(autosave::kCopyFileName));
    if (!autosave::IsRegularFile(path))
        return 0;
    // The copy of a host project is a list: the host project reopens it.
    if (Doc().IsHostMacroMode() && !CopyHoldsProject(path)) {
        if (!Doc().Host().HostProject()
            || Doc().Ui().messageBox(kStrRecoverQuestion, platform::MessageIcon::Question,
                                     platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
            return Doc().Host().HostProject() ? -1 : 0;
        return Doc().Host().HostProject()->RecoverAutoSaveCopy(path) ? 1 : 0;
    }
    platform::XmlDocument document;
    document.setElementLimit(projectfile::kElementLimit);
    if (!document.load(path)) {
        Doc().ShowXmlParseError(document.error(), path);
        return 0;
    }
    if (!projectfile::HoldsProject(document))
        return 0;
    if (Doc().Ui().messageBox(kStrRecoverQuestion, platform::MessageIcon::Question, platform::MessageButtons::YesNo)
        != platform::MessageAnswer::Yes)
        return -1;
    if (!Doc().OnOpenDocument(path)) {
        Doc().Ui().messageBox(kStrRecoverFailed, platform::MessageIcon::Exclamation);
        return 0;
    }
    // The copy is not the project's file: Save asks for a name, and the
    // recovered work counts as unsaved.
    Project().noFile = true;
    Doc().SetPathName(QString());
    Doc().SetTitle(QString());
    Doc().SetModifiedFlag(true);
    return 1;
}

int32_t DocumentAutoSave::DeleteAutoSaveFiles()
{
    if (!Doc().IsFirstInstance() || m_keepCopy)
        return 0;
    return autosave::DeleteAutoSaveFiles(AutoSaveFolder());
}
