#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The host project's list of tiling projects as the link to the host and the
// document reach it in host-macro mode. The document owns the one object;
// the host-project module implements it. Every operation reports its own
// failures to the user and lets no exception out.
class IHostProject
{
public:
    virtual ~IHostProject() = default;

    // The host project (file name without folder and extension) that the
    // open list belongs to; empty while no list is open.
    virtual QString GetDomalProject() const = 0;
    // Set while a list of a host project is open.
    virtual bool IsListOpen() const = 0;
    virtual void SetListOpen(bool open) = 0;

    // Opens the list of the host's current project (choose 0) or one the
    // user chooses (otherwise).
    virtual void OpenDomalProject(int choose) = 0;
    // Runs the host-output settings, then opens the host project's list.
    virtual void OpenDomalProjectWithSetup() = 0;
    // Opens the tiling project listed under the entry name in the document.
    virtual void OpenProjectDocument(const QString& entryName) = 0;
    // Compares the tiling projects' stored walls with the host, asks the
    // user and re-reads or reopens as needed; true when it dealt with a
    // change.
    virtual bool CheckDocsAgainstDomal() = 0;
    // True while the host elements that the entry's walls refer to exist.
    virtual bool ReadWallList(const QString& entryName) = 0;
    // The entry of a tiling project that refers to the element side
    // (mode 0) or to the element in its opening lists (mode 1); empty when
    // none does.
    virtual QString ReadProjectHoleLists(int elementId, int sideIndex, int mode) = 0;
    // Saves the open document into the host project's folder (a new file
    // under the next number, or its own file) and enters it in the list.
    // False when nothing was written (the reason shown): no entry name given.
    virtual bool AddProjectDocument() = 0;
    // Marks the entry invalid, deletes its files and saves the list.
    virtual void RemoveInvalidDocs(const QString& entryName) = 0;

    // Shows the project information of the host project's tiling projects.
    virtual void ReadProjectSummary(const QString& text) = 0;
    // Laying budgets: of the tiling project or of the one area that a host
    // object name ("<entry>:<area id>") designates, and of the whole host
    // project.
    virtual void ReadDocTileCounts(const QString& objectName) = 0;
    virtual void ReadAreaTileCounts(const QString& objectName) = 0;
    virtual void ReadProjectTileCounts() = 0;
    // The graphic offer over the host project's tiling projects.
    virtual void HtmlCalculation() = 0;

    // The autosave of host-macro mode: a copy of the whole open host project
    // whose list is the path. Reopening such a copy: its documents checked
    // against the host, a copy saved where the user chooses and opened from
    // there; true when a list was opened. The copy answers none when it was
    // written whole, else why not (empty when the user was told already).
    virtual std::optional<QString> SaveAutoSaveCopy(const QString& listPath) = 0;
    virtual bool RecoverAutoSaveCopy(const QString& listPath) = 0;
    // That copy with the open document in it as the list would name it once
    // handed over (in its entry's place, or as a new entry): the work the
    // host could no longer take, or the newest of the open side at a tick.
    // The open project stays as it was (path, title, undo, modified mark).
    // None when written whole, else why not (empty when told already).
    virtual std::optional<QString> SaveAutoSaveCopyWithOpenDocument(const QString& listPath) = 0;
};

// Makes the document's host-project object once the link has connected.
using HostProjectFactory = std::function<std::unique_ptr<IHostProject>()>;
