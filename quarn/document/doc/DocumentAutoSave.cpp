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
#include "doc/AutoSaveSlots.h"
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
#include "AutoSaveStringIds.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>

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

// What the user can do about the folder's trouble.
uint32_t AdviceFor(autosave::FolderTrouble trouble)
{
    switch (trouble) {
    case autosave::FolderTrouble::NotAFolder:
        return kStrAdviceNotAFolder;
    case autosave::FolderTrouble::ReadOnly:
        return kStrAdviceReadOnly;
    case autosave::FolderTrouble::NoPermission:
        return kStrAdviceNoPermission;
    case autosave::FolderTrouble::NoSpace:
        return kStrAdviceNoSpace;
    case autosave::FolderTrouble::Unknown:
        break;
    }
    return kStrAdviceUnknown;
}

} // namespace

DocumentAutoSave::DocumentAutoSave(const DocumentPartContext& context)
    : DocumentPart(context), m_slotLock(std::make_unique<autosave::SlotLock>()),
      m_previousLock(std::make_unique<autosave::SlotLock>())
{
}

DocumentAutoSave::~DocumentAutoSave() = default;

QString DocumentAutoSave::AutoSaveFolder() const
{
    if (m_slot.isEmpty() || m_slotBase != Doc().Settings().defaultPaths.autoSaveDir)
        ChooseSlot();
    return m_slot;
}

// The instance's own index picks its slot where it can (the first instance
// the folder itself, the others "instance_<n>"); a slot that another running
// instance holds, or that holds a copy still to be offered, is passed over
// for the next one, so that this instance never writes over a copy that is
// not its own. Where none can be held (a full disk, a file in the new
// slot's place), the instance has no slot of its own: it names the one it
// would have made, and writes and deletes nothing until a later choice
// holds one.
void DocumentAutoSave::ChooseSlot() const
{
    const int32_t own = Doc().InstanceIndex();
    // The folder's setting changed over a copy of this instance's: the copy
    // stays under its lock until the new folder's slot holds the work, so
    // that no other start offers it meanwhile.
    if (!m_previousLock->IsHeld() && m_slotLock->IsHeld() && autosave::HoldsCopy(m_slot)) {
        *m_previousLock = std::move(*m_slotLock);
        m_previousSlot = m_slot;
    }
    m_slotLock->Release();
    m_slotBase = Doc().Settings().defaultPaths.autoSaveDir;
    m_folder = autosave::UsedFolder(m_slotBase);
    const QString& folder = m_folder;
    m_slot = autosave::SlotFolder(folder, own);
    if (!autosave::PrepareFolder(folder))
        return;
    QList<int32_t> indexes = autosave::SlotIndexes(folder);
    indexes.append(std::max(indexes.back(), own) + 1);
    indexes.prepend(own);
    for (const int32_t index : indexes) {
        const QString slot = autosave::SlotFolder(folder, index);
        if (autosave::PrepareFolder(slot) && m_slotLock->Take(slot) == autosave::LockTake::Taken) {
            if (!autosave::HoldsCopy(slot)) {
                m_slot = slot;
                return;
            }
            m_slotLock->Release();
        }
    }
    m_slot = autosave::SlotFolder(folder, indexes.back());
}

bool DocumentAutoSave::PrepareSlot(QString* error) const
{
    if (!m_slotLock->IsHeld())
        ChooseSlot();
    const QString slot = AutoSaveFolder();
    if (!autosave::PrepareFolder(m_folder, error) || !autosave::PrepareFolder(slot, error))
        return false;
    if (m_slotLock->IsHeld())
        return true;
    if (error)
        *error = platform::FormatResStr(kStrAutoSaveFolderUnusable, slot, platform::LoadStr(kStrNoSlotOfItsOwn));
    return false;
}

int32_t DocumentAutoSave::StartAutoSaveTimer()
{
    Doc().Frame().autoSaveTimer->StopAutoSaveTimer();
    if (!Doc().Settings().autoSave.enabled)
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
    if (Doc().IsLayingRunning())
        return 0;
    const std::optional<QString> refusal = WriteWorkCopy();
    if (refusal && !refusal->isEmpty())
        ReportAutoSaveRefusal(*refusal);
    return 0;
}

std::optional<QString> DocumentAutoSave::WriteWorkCopy()
{
    IHostProject* hostProject = Doc().IsHostMacroMode() ? Doc().Host().HostProject() : nullptr;
    const bool listOpen = hostProject && hostProject->IsListOpen();
    // The open side's work is the user's newest: the host project's copy
    // carries it, so that a crash of the program loses at most one tick.
    const bool sideUnsaved = Doc().IsModified() && Doc().Host().Binding().isDomalProject;
    if (listOpen && (sideUnsaved || !Doc().IsModified())) {
        QString error;
        if (!PrepareSlot(&error))
            return error;
        const QString path = platform::JoinPath(AutoSaveFolder(), QString::fromUtf16(autosave::kCopyFileName));
        std::optional<QString> refusal =
            sideUnsaved ? hostProject->SaveAutoSaveCopyWithOpenDocument(path) : hostProject->SaveAutoSaveCopy(path);
        if (!refusal)
            LetPreviousSlotGo();
        return refusal;
    }
    if (Doc().IsModified())
        return WriteDocumentCopy();
    // The saved file holds the work: an older copy would only offer less
    // than it. In host-macro mode the list's copy stays for its recovery.
    // Without a slot of its own the instance deletes nowhere.
    if (!Doc().IsHostMacroMode() && HoldsOwnSlot()) {
        autosave::DeleteAutoSaveFiles(AutoSaveFolder());
        LetPreviousSlotGo();
    }
    return std::nullopt;
}

std::optional<QString> DocumentAutoSave::WriteDocumentCopy()
{
    QString error;
    if (!PrepareSlot(&error))
        return error;
    const QString folder = AutoSaveFolder();
    const QString path = platform::JoinPath(folder, QString::fromUtf16(autosave::kCopyFileName));
    const QString prefix = PatternFilePrefix(path);
    QString cancelledArea;
    // A cancelled count leaves the copy as it was; the next one takes the
    // area unlaid.
    if (!Doc().PrepareProjectWrite(cancelledArea))
        return QString();
    // The copy's own names are checked: "quarn_autosave_" before a pattern's
    // name may not fit where the project's name did.
    if (const std::optional<SaveRefusal> refusal = Doc().WriteProjectFiles(path, PatternFileWrite::Snapshot))
        return refusal->text;
    // Only now may the older copy's pattern files that this one no longer
    // names go.
    QStringList written{QString::fromUtf16(autosave::kCopyFileName)};
    for (int32_t i = 0; i < Project().patterns.GetCount(); ++i)
        written << QFileInfo(PatternFilePath(prefix, Project().patterns.GetAt(i)->name, kPatternFileExtension))
                       .fileName();
    autosave::DeleteAutoSaveFiles(folder, written);
    LetPreviousSlotGo();
    return std::nullopt;
}

void DocumentAutoSave::LetPreviousSlotGo()
{
    if (m_previousLock->IsHeld())
        autosave::DeleteAutoSaveFiles(m_previousSlot);
    m_previousLock->Release();
}

bool DocumentAutoSave::KeepWorkForRecovery()
{
    if (!Doc().IsModified())
        return true;
    // A laying's progress let the end in: the project is half laid, and the
    // last whole copy stays what the next start offers.
    if (Doc().IsLayingRunning()) {
        m_keepCopy = true;
        return HoldsOwnSlot() && autosave::HoldsCopy(AutoSaveFolder());
    }
    const std::optional<QString> refusal = WriteWorkCopy();
    if (refusal) {
        Doc().Ui().messageBox(
            kStrWorkNotKeptAtEnd,
            platform::FormatResStr(kStrWorkNotKeptAtEnd, AutoSaveFolder(), *refusal,
                                   platform::LoadStr(AdviceFor(autosave::WhyNotWritable(AutoSaveFolder())))),
            platform::MessageIcon::Exclamation);
        return false;
    }
    m_keepCopy = true;
    return true;
}

void DocumentAutoSave::ReportAutoSaveRefusal(const QString& reason)
{
    Doc().Ui().messageBox(kStrAutoSaveNotMade, platform::FormatResStr(kStrAutoSaveNotMade, reason),
                    platform::MessageIcon::Exclamation);
}

int32_t DocumentAutoSave::RecoverAutoSave()
{
    // Chosen again: a copy put into the slot since it was chosen is offered
    // like every other, and this instance writes elsewhere.
    m_slot.clear();
    AutoSaveFolder();
    // Copies are looked for only in a folder that may hold them: one
    // refused for the copies offers none either. Writable it need not be.
    if (!autosave::IsOwnFolder(m_folder))
        return 0;
    int32_t result = 0;
    for (const int32_t index : autosave::SlotIndexes(m_folder)) {
        const QString slot = autosave::SlotFolder(m_folder, index);
        // Both held while the copy is offered: the slot's lock keeps running
        // instances out, the offer lock other starts, also where the slot
        // folder cannot be locked (no running instance holds it then).
        autosave::SlotLock offer;
        autosave::SlotLock offering;
        if (!autosave::HoldsCopy(slot) || !offer.TakeOffer(slot)
            || offering.Take(slot) == autosave::LockTake::HeldElsewhere)
            continue;
        const bool slotLocked = offering.IsHeld();
        const int32_t offered = OfferCopy(platform::JoinPath(slot, QString::fromUtf16(autosave::kCopyFileName)));
        // A slot renamed or replaced while the question stood is no longer
        // the one offered: nothing of it goes.
        if (offering.IsHeld() == slotLocked)
            SettleOffer(slot, offered);
        if (offered == 1)
            return 1;
        result = std::min(result, offered);
    }
    return result;
}

int32_t DocumentAutoSave::OfferCopy(const QString& path)
{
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

// The one place an offered copy goes: only when its work is safe
// elsewhere, that is when the user said Ne to it, or when it was taken over
// and this instance's own copy (or the saved project) now holds it. A copy
// not taken over, whatever ended the offer, stays for the next start. One
// that cannot be deleted (a read-only disk) stays too, and the user is told
// that nothing is lost.
void DocumentAutoSave::SettleOffer(const QString& slot, int32_t offered)
{
    if ((offered == -1 || (offered == 1 && !WriteWorkCopy())) && autosave::DeleteAutoSaveFiles(slot) != 0)
        Doc().Ui().messageBox(kStrCopyNotDeleted, platform::FormatResStr(kStrCopyNotDeleted, slot),
                              platform::MessageIcon::Information);
}

int32_t DocumentAutoSave::DeleteAutoSaveFiles()
{
    if (m_keepCopy)
        return 0;
    LetPreviousSlotGo();
    if (!HoldsOwnSlot())
        return 0;
    return autosave::DeleteAutoSaveFiles(AutoSaveFolder());
}

bool DocumentAutoSave::HoldsOwnSlot() const
{
    AutoSaveFolder();
    return m_slotLock->IsHeld();
}
