#include "doc/parts/DocumentHost.h"
#include "doc/CQuarnDoc.h"
#include "doc/ProjectContent.h"

void DocumentHost::BindToHostEntry(const QString& fileName)
{
    m_binding.linked = m_binding.insertedInHost = true;
    PrefixLoadNotices(fileName);
}

void DocumentHost::PrefixLoadNotices(const QString& fileName) { m_binding.messagePrefix = fileName; }

void DocumentHost::ClearLoadNotices() { m_binding.messages.clear(); }

void DocumentHost::NameHostEntry(const QString& fileName) { m_binding.fileName = fileName; }

void DocumentHost::MarkInsertedInHost() { m_binding.insertedInHost = true; }

std::vector<CTileArea*> DocumentHost::AreasOfWall(const CAreaContour& wall)
{
    for (auto& held : Project().walls)
        if (held.get() == &wall)
            return std::vector<CTileArea*>(held->areas.begin(), held->areas.end());
    return {};
}

void DocumentHost::RememberHostChange(int32_t elementId) { m_binding.changeId = elementId; }

void DocumentHost::LeaveHostProject() { m_binding.isDomalProject = false; }

void DocumentHost::LeaveHostSide() { m_binding.linked = false; }

