#include "doc/CQuarnDoc.h"

#include "area/CTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "contour/CAreaContour.h"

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

void CQuarnDoc::LeaveHostSide() { m_hostBinding.linked = false; }

void CQuarnDoc::RecountCalculationTiles(const std::function<void(CTileCountList&)>& fill)
{
    m_project.calculationTileCounts.RemoveAll();
    fill(m_project.calculationTileCounts);
}

void CQuarnDoc::SetWorkspaceSize(int32_t width, int32_t height)
{
    m_project.workspaceWidth = width;
    m_project.workspaceHeight = height;
}

void CQuarnDoc::AddWall(std::unique_ptr<CAreaContour> wall) { m_project.walls.push_back(std::move(wall)); }

void CQuarnDoc::PlaceDatabase(std::unique_ptr<CTileDatabase> database)
{
    const int32_t slot = database->identifier;
    m_tileDatabases.bySlot[slot] = std::move(database);
}
