/*
 * Plain writes to the host binding that leave the project's content and the modified flag alone.
 */
#include "doc/CQuarnDoc.h"

void CQuarnDoc::BindToHostEntry(const QString& fileName)
{
    m_hostBinding.linked = m_hostBinding.insertedInHost = true;
    PrefixLoadNotices(fileName);
}

void CQuarnDoc::PrefixLoadNotices(const QString& fileName) { m_hostBinding.messagePrefix = fileName; }

void CQuarnDoc::ClearLoadNotices() { m_hostBinding.messages.clear(); }

void CQuarnDoc::NameHostEntry(const QString& fileName) { m_hostBinding.fileName = fileName; }

void CQuarnDoc::MarkInsertedInHost() { m_hostBinding.insertedInHost = true; }

void CQuarnDoc::RememberHostChange(int32_t elementId) { m_hostBinding.changeId = elementId; }

void CQuarnDoc::LeaveHostProject() { m_hostBinding.isDomalProject = false; }

// ResizeWall returns -1 while linked is set, so this permits resizing again; insertedInHost keeps
// its value.
void CQuarnDoc::LeaveHostSide() { m_hostBinding.linked = false; }

