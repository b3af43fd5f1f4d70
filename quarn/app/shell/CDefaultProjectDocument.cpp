/*
 * Answers the document interface with fixed replies around two pieces of real state: the settings,
 * read once in the constructor, and the path name. Questions that could stop a caller get a yes,
 * loading and saving get a no, and lists and paths come back empty, so callers need no special
 * case for it.
 */
#include "CDefaultProjectDocument.h"

#include "records/CCoords.h"
#include "CQuarnSettings.h"

CDefaultProjectDocument::CDefaultProjectDocument(const QString& iniPath, const QString& dataFolder)
    : m_settings(std::make_unique<CQuarnSettings>(iniPath, dataFolder))
{
    m_settings->ReadSettings();
}

// Defaulted here, where CQuarnSettings is a complete type, as unique_ptr needs to delete it.
CDefaultProjectDocument::~CDefaultProjectDocument() = default;

CQuarnSettings* CDefaultProjectDocument::Settings() { return m_settings.get(); }
bool CDefaultProjectDocument::OnNewDocument() { return true; }
// True means nothing is left to save, so the frame's AgreeToEnd and OnFileNew go on.
bool CDefaultProjectDocument::SaveModified() { return true; }
bool CDefaultProjectDocument::OnOpenDocument(const QString&) { return false; }
bool CDefaultProjectDocument::OnSaveDocument(const QString&) { return false; }
bool CDefaultProjectDocument::IsProjectFile(const QString&) const { return false; }
void CDefaultProjectDocument::SetPathName(const QString& path) { m_pathName = path; }
QString CDefaultProjectDocument::PathName() const { return m_pathName; }
void CDefaultProjectDocument::SetTitle(const QString&) {}
void CDefaultProjectDocument::SetModifiedFlag(bool) {}
bool CDefaultProjectDocument::IsUntitled() const { return true; }
void CDefaultProjectDocument::ClearHostBinding() {}
bool CDefaultProjectDocument::IsHostSide() const { return false; }
void CDefaultProjectDocument::ClearHostSide() {}
QString CDefaultProjectDocument::ActiveDatabasePath() const { return {}; }
QString CDefaultProjectDocument::ActiveDatabaseTextureFolder() const { return {}; }
QList<CCoords> CDefaultProjectDocument::CoordsStack(bool) const { return {}; }
void CDefaultProjectDocument::DeleteAutoSaveFiles() {}
void CDefaultProjectDocument::RefreshTilePanel() {}
void CDefaultProjectDocument::ShowTilePanel(bool) {}
