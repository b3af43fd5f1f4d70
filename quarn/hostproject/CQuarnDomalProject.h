#pragma once

#include "StoredTileCounts.h"

#include "calculation/HtmlCalculation.h"
#include "calculation/HtmlCalculationRun.h"

#include "hostside/IHostProject.h"
#include "order/COrderInfo.h"
#include "ui/ModalDialog.h"
#include "xml/XmlDocument.h"

#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class AtomicFileSet;
}

class CQuarnDoc;
class IHostProjectLink;
struct HostProjectSummary;

// The windows a host project shows, given by the program.
struct HostProjectViews
{
    // The macro project manager: its end code (CDialogMacroProjects' codes,
    // or a cancel). projectOpen: backup and exit are offered.
    std::function<int(bool projectOpen, const QString& hostProjectFile, const QString& listTitle)> runManager;
    // The settings dialog of host output; true when confirmed.
    std::function<bool()> runHostSettings;
    ShowStoredBudget showBudget;
    std::function<void(const HostProjectSummary& summary)> showSummary;
    // The messages collected while the list's documents were loaded.
    std::function<void(const QString& listTitle, const QStringList& messages)> showLoadMessages;
    // Ends the program from the manager: autosave copies deleted, the link
    // to the host ended.
    std::function<void()> quit;
    // The offer over the host project: its build's inputs, its dialog over a
    // run, and the design view's plan of the open document into the picture
    // (its code; -2 without a view).
    std::function<HtmlCalculationInput()> offerInput;
    std::function<std::unique_ptr<platform::ModalDialog>(const HtmlCalculationRun& run)> offerDialog;
    std::function<int32_t(QImage& picture)> renderPlan;
    // Sets the application's quiet-loading flag; what it was before.
    std::function<bool(bool quiet)> setQuietLoading;
    // Whether the user may write the list file.
    std::function<bool(const QString& path)> canWriteFile = [](const QString& path) {
        return QFileInfo(path).isWritable();
    };
};

// The project folder of a host-project list: beside the list, named after
// it in lower case with "_soubory" ("/stavby/Dum.xml" gives
// "/stavby/dum_soubory/"). The folders above keep their letters: this file
// system tells letter cases apart.
QString GetProjectFolder(const QString& listPath);

// One host project's tiling projects: the list file that names the host
// project, numbers the document files of its folder, keeps the order header
// of the whole host project and lists each document with its area count.
// Every document file is loaded into the one project document in turn.
class CQuarnDomalProject final : public IHostProject
{
public:
    struct Entry
    {
        QString fileName;
        int32_t count = 0;
    };

    explicit CQuarnDomalProject(CQuarnDoc& document);
    ~CQuarnDomalProject() override;
    CQuarnDomalProject(const CQuarnDomalProject&) = delete;
    CQuarnDomalProject& operator=(const CQuarnDomalProject&) = delete;

    // A new, empty list at the path for the host project: its folder made
    // (the project files of an older list of the same name in it deleted),
    // the tree with no document, last index 0. The order header stays that
    // of the list before. The list is saved; the older files go with it,
    // and stay when it cannot be written (the file and the reason shown).
    void CreateList(const QString& listPath, const QString& hostProjectName);
    // Opens the list for the host project: read and checked before anything
    // of the host changes; false (and no list) when it does not load or names
    // another host project. Then the program's objects leave the host, every
    // document is checked against the host (string 20 offers to remove one
    // whose elements are gone) and, unless checkOnly, loaded with its walls
    // from the host and laid into the host; string 402 at the end.
    bool OpenProjectList(const QString& listPath, const QString& hostProjectName, bool checkOnly);
    // Asks where to back the project up (named after the host's project)
    // and saves the copy there; string 403 in the host's status line only
    // after a whole copy. The chosen path; empty when cancelled.
    QString BackUpProject();
    // Opens the listed document for the user with its walls from the host:
    // the undo buffer emptied first (its records belong to the document
    // before), the document marked modified exactly when the host's walls
    // differ from the stored ones. A name outside the folder opens nothing.
    void OpenProjectDocument(const QString& fileName) override;
    // Removes every listed document's objects from the host (host mode 1)
    // and saves the list.
    void DeleteProjectObjects();
    // Reads the list: false (and no list) when it cannot be parsed or names
    // another host project (letter case aside), which hostProjectName then
    // holds for the caller's message. Else the order header, last index,
    // folder and title come from it; entries lists its documents in order.
    // A save of a listed document (and of the list with it) that a crash
    // interrupted is finished before the list is read.
    bool ReadList(const QString& listPath, const QString& hostProjectName);
    // Writes the tree to the path, or to the list's own path when empty,
    // replacing the old file whole; false, with the file and the reason
    // shown, when it could not be written (the old file then stays).
    bool SaveProjectList(const QString& path = {});
    // Saves the document into the project folder: a new one under the next
    // number, entered in the list; a listed one under its name, its area
    // count updated (entered when the list lacks it). The list is written in
    // the document save's transaction: both files change or neither does.
    // False, with the reason shown by the save, when nothing was written:
    // the tree, the next number and the document's entry name then stay as
    // before, so a retry enters the document as new.
    bool AddProjectDocument() override;
    // Takes the document of that name out of the list, deletes its file and
    // its pattern files and saves the list; false when none has the name or
    // the name is not a file of the project folder (nothing touched).
    bool RemoveListedDocument(const QString& fileName);
    // A copy of the whole project (list, documents, pattern files) under a
    // new list path, the documents numbered in list order; the project keeps
    // its own files. A copy onto the list itself only saves the list. The
    // copy replaces the new folder's older project files and list whole or
    // not at all: false, with everything there as before, when a file could
    // not be read or written (the file and the reason shown) or a document
    // not copied (string 44 after the document's own message). The listed
    // documents named in leftOut keep their entries in the copy's list
    // without their files being copied.
    bool SaveProjectCopy(const QString& newListPath, const QSet<QString>& leftOut = {});
    // The same copy, its failure not shown: none when written, else why
    // not (empty when a document's own message told it already).
    std::optional<QString> WriteProjectCopy(const QString& newListPath, const QSet<QString>& leftOut = {});
    // The documents of the list in order.
    QList<Entry> Entries() const;

    // ---- What the link and the document ask (IHostProject) ----
    QString GetDomalProject() const override { return open ? hostProjectName : QString(); }
    bool IsListOpen() const override { return open; }
    void SetListOpen(bool isOpen) override { open = isOpen; }
    // The macro project manager (CQuarnDomalProjectManager.cpp): fromHostButton
    // non-zero when the host's button asks (backup and exit offered while a
    // list is open), 0 at the end of start-up.
    void OpenDomalProject(int fromHostButton) override;
    void OpenDomalProjectWithSetup() override;
    bool CheckDocsAgainstDomal() override;
    bool ReadWallList(const QString& fileName) override;
    // mode 1: the element's openings; else its wall sides.
    QString ReadProjectHoleLists(int elementId, int sideIndex, int mode) override;
    void RemoveInvalidDocs(const QString& fileName) override { RemoveListedDocument(fileName); }
    // text empty: the project's own list; else that list file.
    void ReadProjectSummary(const QString& text) override;
    void ReadDocTileCounts(const QString& objectName) override;
    void ReadAreaTileCounts(const QString& objectName) override;
    void ReadProjectTileCounts() override;
    void HtmlCalculation() override;
    // The copy through SaveProjectCopy of what can be copied: a listed
    // document that is missing or cannot be read is left out, named to the
    // user once while it stays so (not at every tick), and the rest and the
    // list are copied. The recovery (CQuarnDomalProjectManager.cpp)
    // tests the copy's documents, asks where to keep a copy of it and opens
    // that; false (no list open) when the user keeps none.
    std::optional<QString> SaveAutoSaveCopy(const QString& copyPath) override;
    bool RecoverAutoSaveCopy(const QString& copyPath) override;
    std::optional<QString> SaveAutoSaveCopyWithOpenDocument(const QString& copyPath) override;

    CQuarnDoc& Document() { return m_document; }
    const CQuarnDoc& Document() const { return m_document; }
    void SetViews(HostProjectViews views) { m_views = std::move(views); }
    const HostProjectViews& Views() const { return m_views; }
    // The link to the running host; null without one. Not owned.
    void SetLink(IHostProjectLink* link) { m_link = link; }
    // The same with a link the project keeps for its lifetime.
    void AdoptLink(std::unique_ptr<IHostProjectLink> link);
    IHostProjectLink* Link() { return m_link; }
    const IHostProjectLink* Link() const { return m_link; }

    bool open = false;
    QString hostProjectName;
    QString projectFolder;
    QString listPath;
    QString listTitle;
    // The number the next new document's name takes; 64 bits, so that a
    // list naming the largest 32-bit number still has a next one.
    int64_t lastIndex = 0;
    COrderInfo order;

private:
    platform::XmlElement DocumentList() const;
    // The list file's content: the tree with this program's header.
    QByteArray ListBytes();
    // A listed document or a file in the project folder has that name.
    bool NameTaken(const QString& fileName) const;
    // The next free "<list>_<n>.xml", lastIndex moved past it.
    QString NextEntryName();
    // How the listed document is written: as the project's own file (the
    // document then names it), or as a copy that leaves the open project's
    // path, title, undo and modified mark as they were.
    enum class ListedWrite { Save, Copy };
    // The document written under the name with the list naming it, in one
    // transaction; false, the tree as before, when nothing was written (a
    // copy's reason then in refusal, a save's told to the user).
    bool SaveListedDocument(const QString& name, ListedWrite how = ListedWrite::Save, QString* refusal = nullptr);
    // Adds the copies of the document's pattern files, named for the base in
    // the new folder, to the set: none when added, else why not (empty when
    // the document did not load and the user was told).
    std::optional<QString> CopyPatternFiles(platform::AtomicFileSet& files, const QString& documentPath,
                                            const QString& newFolder, const QString& base) const;
    // Loads the listed document with its walls from the host and lays it
    // into the host.
    void LayIntoHost(const QString& fileName, int32_t total, int32_t done);
    // An older list's documents converted in place, then the list saved as
    // this version's.
    void ConvertProjectDocuments();
    void Forget();
    // The listed documents that are missing or do not read as XML (or whose
    // names are not file names of the folder); nothing is shown.
    QSet<QString> UnreadableDocuments() const;

    // The manager's commands (CQuarnDomalProjectManager.cpp); true when the
    // manager ends.
    bool ManagerNewList();
    bool ManagerOpenList();
    // After an opened list: design mode, the list open, the loading's
    // messages shown together.
    void ShowOpened(const QString& path);

    CQuarnDoc& m_document;
    IHostProjectLink* m_link = nullptr;
    std::unique_ptr<IHostProjectLink> m_ownLink;
    HostProjectViews m_views;
    platform::XmlDocument m_list;
    // The documents the autosave last found it could not copy, already named
    // to the user.
    QSet<QString> m_reportedUnreadable;
};
