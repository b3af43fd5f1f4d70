#pragma once

#include "doc/parts/DocumentHostBinding.h"
#include "doc/parts/DocumentPart.h"
#include "hostside/CDomalSideRecord.h"
#include "hostside/IHostLink.h"
#include "hostside/IHostProject.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CAreaContour;
class CTileArea;
class IHostSideLookup;

// The document's side of the host program: the link to the host and the
// host project's list (host-macro mode), the project laid out from the
// host's sides, and the document's entry in the host project. The document
// hands it out (CQuarnDoc::Host()); it holds the link, the list and the
// document's binding to the host project.
class DocumentHost : public DocumentPart
{
public:
    explicit DocumentHost(const DocumentPartContext& context) : DocumentPart(context) {}

    // The document's entry in the host's project (host-macro mode).
    const DocumentHostBinding& Binding() const { return m_binding; }

    // ---- The link (DocumentHostLink.cpp) ----
    // The errors of a connection besides the link's own codes 1 and 2.
    static constexpr int32_t kHostLinkException = 4;
    // The link to the host in host-macro mode (null otherwise); not owned.
    void SetHostLink(IHostLink* link);
    IHostLink* HostLink();
    const IHostLink* HostLink() const;
    // Makes the link to the host and, once it is connected, the host
    // project's list: 0, or the link's error code with its text in
    // HostLinkErrorText. A failed link stays.
    int32_t ConnectDomal();
    // What ConnectDomal makes; the program sets them in its context.
    void SetHostLinkFactories(std::function<std::unique_ptr<IHostLink>()> link,
                              HostProjectFactory project);
    const QString& HostLinkErrorText() const;
    // The host project's list (host-macro mode, once connected), else null.
    IHostProject* HostProject();
    const IHostProject* HostProject() const;
    void SetHostProject(std::unique_ptr<IHostProject> project);
    // After the host's project changed under the document: an empty,
    // untitled project of the default size; the link, the settings and the
    // open databases stay. A modified project is offered for saving first
    // (string 58). Always 0.
    int32_t RebuildAfterDomalChange();
    // The wall grows by dw and dh (model units) with the workspace; what is
    // measured from the floor keeps its place; the undo buffer is emptied
    // and, for a new size, the project modified. -1 for a wall taken from a
    // host side (its size is the host's, nothing changes), else 0.
    int32_t ResizeWall(int32_t dw, int32_t dh);
    // The name the host project's list keeps the document under: its file
    // in the host project's folder; the host's objects of its areas are
    // named "<entry name>:<area id>".
    QString HostEntryName() const;

    // ---- Projects from the host's sides (DocumentHostSides.cpp) ----
    // Where a document of a host project finds its surfaces in the host when
    // it is loaded with its walls from the host (null: from the file); not owned.
    void SetHostSideLookup(IHostSideLookup* lookup);
    // A new project of the sides (a host element's faces or a room's floor
    // or ceiling); redraw lets the view zoom and redraw at the end. False,
    // with the open project untouched, when the sides do not fit the
    // workspace (DomalSidesFitWorkspace); the caller says so.
    bool NewFromDomalSide(CDomalSideRecordList& records, bool redraw);
    // The project stands for exactly these sides of the host, in their
    // order (each by its element, side and construction type).
    bool HoldsDomalSides(const CDomalSideRecordList& records) const;
    // Lays the sides out left to right on one workspace: a wall outline per
    // side, an opening outline per opening (numbered on from 0), the sides'
    // helper lines (taken over) and default corner lines in the laying
    // environment, and a workspace with a margin of 20 round them. The wall
    // and opening lists are empty before. False, with nothing laid out, when
    // the sides do not fit the workspace (DomalSidesFitWorkspace).
    bool UnfoldDomalSides(CDomalSideRecordList& records);

    // ---- The document's entry in the host project (DocumentHostEntry.cpp) ----
    // The document is the host project's entry of that file: linked, in the
    // host, its notices of loading prefixed with the file name.
    void BindToHostEntry(const QString& fileName);
    // The project of the host project's entry (fileName) from its file at
    // path: the undo buffer emptied, the document bound to the entry, the
    // file loaded with the walls of the host's sides and named by its path;
    // the project counts as modified exactly when the host's walls differ
    // from the stored ones. False when the file was not loaded (the
    // project as it was, bound to the entry).
    bool OpenEntryDocument(const QString& path, const QString& fileName);
    // The notices of loading collected from here on name the entry's file.
    void PrefixLoadNotices(const QString& fileName);
    void ClearLoadNotices();
    // The file name of the document's entry in the host project's folder.
    void NameHostEntry(const QString& fileName);
    // The project's areas went into the host as its objects.
    void MarkInsertedInHost();
    // The areas the document gave the wall (CQuarnDoc::AssignAreasToWalls),
    // each with its region built anew, changeable for the transfer, which
    // draws their textures; a copy, as the host may send events while they
    // go in. Empty for a wall that is not the project's.
    std::vector<CTileArea*> AreasOfWall(const CAreaContour& wall);
    // The host element whose change the document was last reopened for.
    void RememberHostChange(int32_t elementId);
    // The project no longer belongs to a host project, or no longer stands
    // for the host's side it was taken from.
    void LeaveHostProject();
    void LeaveHostSide();

private:
    // The document sets the binding as a project is made, opened, loaded
    // and transferred; the document's own folder (its tests) through
    // DocumentParts.
    friend class CQuarnDoc;
    friend struct DocumentParts;
    // A project put together outside the editor sets its binding.
    friend class DocumentSetUp;

    DocumentHostBinding m_binding;
    IHostLink* m_hostLink = nullptr;
    IHostSideLookup* m_hostSideLookup = nullptr;
    std::unique_ptr<IHostLink> m_ownHostLink;
    std::unique_ptr<IHostProject> m_hostProject;
    QString m_hostLinkErrorText;
};

