// The macro project manager of a host project: a new list, an existing list
// opened, a backup, the program ended.

#include "CQuarnDomalProject.h"

#include "HostProjectFiles.h"
#include "IHostProjectLink.h"
#include "ProjectSummary.h"

#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "project/CDialogMacroProjects.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "xml/XmlDocument.h"
#include "AppStringIds.h"
#include "HostLinkStringIds.h"
#include "HostProjectStringIds.h"
#include "PrintStringIds.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <utility>

namespace {

platform::FileDialogOptions ListDialog(uint32_t title, const CQuarnDoc& document, const QString& name = {})
{
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(title);
    options.filter = platform::LoadStr(kStrHostProjectFilter);
    options.folder = document.Settings().defaultPaths.domalProjectDir;
    options.fileName = name;
    options.defaultSuffix = QStringLiteral("xml");
    return options;
}

} // namespace

// Runs the manager dialog in a loop. A branch that reports false, because the user cancelled the
// file dialog or the list did not open, brings the dialog up again; a backup, a quit or any other
// answer ends the method. Without a link or a runManager callback nothing happens.
void CQuarnDomalProject::OpenDomalProject(int fromHostButton)
{
    if (!m_link || !m_views.runManager)
        return;
    const QString name = m_link->GetCurrentProjectName();
    // In Qt a string contains the empty string, so without the isEmpty test a missing resource
    // text would make every project name count as unsaved.
    const QString unsaved = platform::LoadStr(kStrUnsavedHostProject);
    if (name.isEmpty() || (!unsaved.isEmpty() && name.contains(unsaved))) {
        m_document.Ui().messageBox(kStrHostProjectNotSaved, platform::MessageIcon::Information);
        open = false;
        return;
    }
    // Fixed before the loop, so a list opened in a later round does not change it. With
    // fromHostButton 0 it is false even while a list is open, and kQuit then leaves without saving
    // the list.
    const bool projectOpen = fromHostButton != 0 && open;
    for (;;) {
        // Both names are worked out again in each round, since a failed attempt to open a list can
        // still have changed open and the names behind it.
        const QString hostFile = open && !hostProjectName.isEmpty() ? hostProjectName + QStringLiteral(".dmq") : QString();
        const QString listFile = open ? QFileInfo(listPath).completeBaseName() : QString();
        bool ends = true;
        switch (m_views.runManager(projectOpen, hostFile, listFile)) {
        case CDialogMacroProjects::kNewList:
            ends = ManagerNewList();
            break;
        case CDialogMacroProjects::kOpenList:
            ends = ManagerOpenList();
            break;
        case CDialogMacroProjects::kBackUpList:
            BackUpProject();
            break;
        case CDialogMacroProjects::kQuit:
            // The list is written first, before the host objects are deleted and the quit callback
            // runs.
            if (projectOpen)
                SaveProjectList(listPath);
            m_link->DeleteAllObjects();
            if (m_views.quit)
                m_views.quit();
            break;
        default:
            break;
        }
        if (ends)
            return;
    }
}

// Returns false only when the user cancels the file dialog, before anything is deleted. After that
// the order is: old objects out, list created, the closed mark taken off, construction mode set.
bool CQuarnDomalProject::ManagerNewList()
{
    QString name = m_link->GetCurrentProjectName();
    // A name that begins with '<' cannot be a Windows file name, so the dialog offers the default
    // list name instead. CreateList below still gets the name the host itself reports.
    if (name.startsWith(QLatin1Char('<')))
        name = platform::LoadStr(kStrDefaultListName);
    const QString path = m_document.Ui().saveFileName(ListDialog(kStrCreateTitle, m_document, name));
    if (path.isEmpty())
        return false;
    m_link->DeleteAllObjects();
    CreateList(path, m_link->GetCurrentProjectName());
    m_link->ClearProjectClosed();
    m_link->SetStatusText(platform::LoadStr(kStrProjectCreated));
    m_link->SetMode(IHostProjectLink::kConstructionMode);
    open = true;
    return true;
}

// Tries the chosen list and returns true once it is open. A list that does not match leads to a
// message and, if the view offers it, a summary of the chosen file, and false sends the user back
// to the manager.
bool CQuarnDomalProject::ManagerOpenList()
{
    const QString path = m_document.Ui().openFileName(ListDialog(kStrOpenTitle, m_document));
    if (path.isEmpty())
        return false;
    // Read once, so the test of a write-protected list and the opening of its copy are measured
    // against the same host project name.
    const QString hostName = m_link->GetCurrentProjectName();
    bool opened = false;
    if (m_views.canWriteFile && !m_views.canWriteFile(path)) {
        // A list the user may not write is tested only and opened from a copy.
        m_document.Ui().messageBox(kStrCannotWriteList, platform::LoadStr(kStrCannotWriteList).arg(path),
                                   platform::MessageIcon::Information);
        opened = OpenProjectList(path, hostName, true);
        // The test alone opens nothing for work, so the backup is made from the tested list and
        // then opened in its place with the last argument false.
        if (opened) {
            open = true;
            const QString copy = BackUpProject();
            if (!copy.isEmpty())
                opened = OpenProjectList(copy, hostName, false);
        }
    } else {
        opened = OpenProjectList(path, hostName, false);
    }
    if (!opened) {
        m_document.Ui().messageBox(kStrWrongProject, platform::LoadStr(kStrWrongProject).arg(hostProjectName),
                                   platform::MessageIcon::Exclamation);
        if (m_views.showSummary)
            m_views.showSummary(::ReadProjectSummary(*this, path));
        return false;
    }
    ShowOpened(path);
    return true;
}

// Last step of both ManagerOpenList and RecoverAutoSaveCopy: design mode, the open mark, then the
// notices collected in the document's binding. It must run after the list has been read, or those
// notices would not be there yet.
void CQuarnDomalProject::ShowOpened(const QString& path)
{
    m_link->SetMode(IHostProjectLink::kDesignMode);
    open = true;
    const QStringList& notices = std::as_const(m_document).Host().Binding().messages;
    if (!notices.isEmpty() && m_views.showLoadMessages)
        m_views.showLoadMessages(QFileInfo(path).completeBaseName(), notices);
}

// Reads the XML of each listed document anew, so the cost grows with the list. The name test comes
// first and short-circuits: an entry that is not a plain file name is never joined to the project
// folder.
QSet<QString> CQuarnDomalProject::UnreadableDocuments() const
{
    QSet<QString> unreadable;
    for (const Entry& entry : Entries()) {
        platform::XmlDocument document;
        if (!IsSingleFileName(entry.fileName) || !ReadHostProjectXml(document, projectFolder + entry.fileName))
            unreadable.insert(entry.fileName);
    }
    return unreadable;
}

// No value means the copy was written; a string is the refusal. If the last call reported a and
// now a and b cannot be read, the message names only b.
std::optional<QString> CQuarnDomalProject::SaveAutoSaveCopy(const QString& copyPath)
{
    // A copy that waited for every document would write nothing while one
    // is gone; the user hears of a document once, when it goes.
    const QSet<QString> unreadable = UnreadableDocuments();
    QStringList newlyGone;
    for (const QString& name : unreadable)
        if (!m_reportedUnreadable.contains(name))
            newlyGone.append(name);
    // The set is replaced, not added to. A document that becomes readable again drops out of it
    // and is reported anew if it goes a second time.
    m_reportedUnreadable = unreadable;
    if (!newlyGone.isEmpty()) {
        // QSet has no fixed order, so sorting keeps the names in the message stable.
        newlyGone.sort();
        m_document.Ui().messageBox(kStrLeftOutOfAutoSave,
                                   platform::FormatResStr(kStrLeftOutOfAutoSave, newlyGone.join(QStringLiteral(", "))),
                                   platform::MessageIcon::Exclamation);
    }
    return WriteProjectCopy(copyPath, unreadable);
}

// Writes the copy from the files on disk, then reads that copy into a second project object over
// the same document and saves the open document into it. The result reads as in SaveAutoSaveCopy;
// an empty string is a refusal without a text of its own.
std::optional<QString> CQuarnDomalProject::SaveAutoSaveCopyWithOpenDocument(const QString& copyPath)
{
    // Over an older copy the open document would stand beside documents
    // older than the list it was made for.
    if (const std::optional<QString> refusal = SaveAutoSaveCopy(copyPath))
        return refusal;
    CQuarnDomalProject copy(m_document);
    if (!copy.ReadList(copyPath, hostProjectName))
        return QString();
    // The copy numbers the documents in list order: the open one takes its
    // entry's number there, or comes as a new entry.
    const QString entry = std::as_const(m_document).Host().Binding().fileName;
    const QList<Entry> entries = Entries();
    const QList<Entry> copied = copy.Entries();
    QString name;
    for (qsizetype i = 0; i < entries.size() && i < copied.size(); ++i)
        if (!entry.isEmpty() && entries[i].fileName.compare(entry, Qt::CaseInsensitive) == 0)
            name = copied[i].fileName;
    // An empty name means no entry matched the open document, so it is saved under the copy's next
    // free entry name. On failure SaveListedDocument's refusal goes back to the caller.
    QString refusal;
    if (copy.SaveListedDocument(name.isEmpty() ? copy.NextEntryName() : name, ListedWrite::Copy, &refusal))
        return std::nullopt;
    return refusal;
}

// Tests the autosave copy, has the user keep a backup of it and opens that backup. False comes
// back without a link, when the test fails, when no backup is made or when the backup does not
// open.
bool CQuarnDomalProject::RecoverAutoSaveCopy(const QString& copyPath)
{
    if (!m_link)
        return false;
    const QString hostName = m_link->GetCurrentProjectName();
    if (!OpenProjectList(copyPath, hostName, true))
        return false;
    // The copy lives in the autosave folder, which the program empties: the
    // project goes on only from a copy the user keeps.
    open = true;
    const QString kept = BackUpProject();
    if (kept.isEmpty() || !OpenProjectList(kept, hostName, false)) {
        // open was set for the backup, so giving up here has to drop the project state again.
        Forget();
        return false;
    }
    ShowOpened(kept);
    return true;
}

// The list is read again only after the settings callback returns true; a cancelled dialog leaves
// the project untouched.
void CQuarnDomalProject::OpenDomalProjectWithSetup()
{
    if (m_link && m_views.runHostSettings && m_views.runHostSettings())
        OpenProjectList(listPath, m_link->GetCurrentProjectName(), false);
}
