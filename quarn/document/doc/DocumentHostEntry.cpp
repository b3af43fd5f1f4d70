#include "doc/DocumentHost.h"
#include "doc/CQuarnDoc.h"

void DocumentHost::BindToHostEntry(const QString& fileName)
{
    Binding().linked = Binding().insertedInHost = true;
    PrefixLoadNotices(fileName);
}

void DocumentHost::PrefixLoadNotices(const QString& fileName) { Binding().messagePrefix = fileName; }

void DocumentHost::ClearLoadNotices() { Binding().messages.clear(); }

void DocumentHost::NameHostEntry(const QString& fileName) { Binding().fileName = fileName; }

void DocumentHost::MarkInsertedInHost() { Binding().insertedInHost = true; }

void DocumentHost::RememberHostChange(int32_t elementId) { Binding().changeId = elementId; }

void DocumentHost::LeaveHostProject() { Binding().isDomalProject = false; }

void DocumentHost::LeaveHostSide() { Binding().linked = false; }

