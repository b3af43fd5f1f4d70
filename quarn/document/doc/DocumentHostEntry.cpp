/*
 * Ties the document to an entry of the host's project: most methods set one part of the state in
 * m_binding, and opening an entry binds first and loads afterwards. The areas of a wall are also
 * looked up here, with their regions rebuilt.
 */
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"

#include "text/PathText.h"

void DocumentHost::BindToHostEntry(const QString& fileName)
{
    m_binding.linked = m_binding.insertedInHost = true;
    PrefixLoadNotices(fileName);
}

bool DocumentHost::OpenEntryDocument(const QString& path, const QString& fileName)
{
    Doc().ClearUndoBuffer();
    // Bound before loading, so the notice prefix is already in place while the file is read.
    BindToHostEntry(fileName);
    bool wallsChanged = false;
    if (!Doc().LoadDocument(path, false, &wallsChanged))
        return false;
    Doc().SetPathName(path);
    Doc().SetTitle(PathGetTitle(path));
    // A load that changed walls leaves the document modified; otherwise it starts unmodified.
    Doc().SetModifiedFlag(wallsChanged);
    return true;
}

void DocumentHost::PrefixLoadNotices(const QString& fileName) { m_binding.messagePrefix = fileName; }

void DocumentHost::ClearLoadNotices() { m_binding.messages.clear(); }

void DocumentHost::NameHostEntry(const QString& fileName) { m_binding.fileName = fileName; }

void DocumentHost::MarkInsertedInHost() { m_binding.insertedInHost = true; }

std::vector<CTileArea*> DocumentHost::AreasOfWall(const CAreaContour& wall)
{
    for (auto& held : Project().walls) {
        // Walls are matched by address, so an equal copy finds nothing and gives an empty list.
        if (held.get() != &wall)
            continue;
        std::vector<CTileArea*> areas(held->areas.begin(), held->areas.end());
        for (CTileArea* area : areas)
            Doc().RebuildAreaRegion(*area);
        return areas;
    }
    return {};
}

void DocumentHost::RememberHostChange(int32_t elementId) { m_binding.changeId = elementId; }

void DocumentHost::LeaveHostProject() { m_binding.isDomalProject = false; }

void DocumentHost::LeaveHostSide() { m_binding.linked = false; }

