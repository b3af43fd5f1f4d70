#include "doc/DocumentHost.h"
#include "doc/CQuarnDoc.h"
#include "doc/ProjectContent.h"

void DocumentHost::BindToHostEntry(const QString& fileName)
{
    Binding().linked = Binding().insertedInHost = true;
    PrefixLoadNotices(fileName);
}

void DocumentHost::PrefixLoadNotices(const QString& fileName) { Binding().messagePrefix = fileName; }

void DocumentHost::ClearLoadNotices() { Binding().messages.clear(); }

void DocumentHost::NameHostEntry(const QString& fileName) { Binding().fileName = fileName; }

void DocumentHost::MarkInsertedInHost() { Binding().insertedInHost = true; }

std::vector<CTileArea*> DocumentHost::AreasOfWall(const CAreaContour& wall)
{
    for (auto& held : Project().walls)
        if (held.get() == &wall)
            return std::vector<CTileArea*>(held->areas.begin(), held->areas.end());
    return {};
}

void DocumentHost::RememberHostChange(int32_t elementId) { Binding().changeId = elementId; }

void DocumentHost::LeaveHostProject() { Binding().isDomalProject = false; }

void DocumentHost::LeaveHostSide() { Binding().linked = false; }

