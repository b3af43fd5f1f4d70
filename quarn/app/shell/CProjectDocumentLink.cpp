/*
 * Builds the project document together with the services it needs, then forwards calls from the
 * application and main frame to it or its parts. Construction has a fixed order: random source,
 * clock and frame roles first, then the document that points to them, and last the document is
 * handed back to the roles. Tile panel calls go to the application's panel instead and do nothing
 * while there is none.
 */
#include "CProjectDocumentLink.h"

#include "CMainFrameLink.h"
#include "CQuarnApp.h"
#include "catalogue/CTileDatabase.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentAutoSave.h"
#include "doc/parts/DocumentHost.h"
#include "files/FileLookup.h"
#include "tilepanel/CDialogTilePanel.h"
#include "ui/CRuntimeRandom.h"
#include "ui/SystemClock.h"

#include <utility>

CProjectDocumentLink::CProjectDocumentLink(CQuarnApp& app)
    : m_app(app), m_random(std::make_unique<platform::CRuntimeRandom>()), m_clock(std::make_unique<platform::SystemClock>()),
      m_frame(std::make_unique<CMainFrameLink>(app))
{
    CQuarnDoc::Context context;
    context.iniPath = app.IniPath();
    context.iniDefaults = app.IniDefaults();
    context.dataFolder = app.DataFolder();
    // The context takes plain addresses of objects owned elsewhere. Random source, clock and roles
    // are declared before m_document in the class, so they are destroyed after it.
    context.ui = &app.Ui();
    context.random = m_random.get();
    context.clock = m_clock.get();
    context.frame = DocumentFrame::PlayedBy(*m_frame);
    context.hostMacroMode = app.IsHostMacroMode();
    // Read through a callback, so a later change of the flag is seen; the host macro mode above is
    // read once.
    context.isQuiet = [&app] { return app.quietFlag; };
    context.instanceIndex = app.InstanceIndex();
    // If the library is not found, the path is left empty.
    context.drawportLibrary =
        platform::FindLibrary(app.ProgramFolder(), QStringLiteral("Drawport.dll")).value_or(QString());
    m_document = std::make_unique<CQuarnDoc>(std::move(context));
    // Until this line the roles have no document, so those called from its constructor must do
    // without one.
    m_frame->SetDocument(*m_document);
}

CProjectDocumentLink::~CProjectDocumentLink() = default;

// In a const method unique_ptr still gives a non-const document; as_const holds the call to const
// access. Changes go through ChangeSettings.
const CQuarnSettings* CProjectDocumentLink::Settings() const { return &std::as_const(*m_document).Settings(); }

void CProjectDocumentLink::ChangeSettings(const std::function<void(CQuarnSettings&)>& change)
{
    m_document->ChangeSettings(change);
}

bool CProjectDocumentLink::OnNewDocument() { return m_document->OnNewDocument(); }
bool CProjectDocumentLink::SaveModified() { return m_document->SaveModified(); }
bool CProjectDocumentLink::OnOpenDocument(const QString& path) { return m_document->OnOpenDocument(path); }
bool CProjectDocumentLink::OnSaveDocument(const QString& path) { return m_document->SaveProjectFile(path); }
bool CProjectDocumentLink::ReadProjectToOpen(const QString& path) { return m_document->ReadProjectToOpen(path); }
void CProjectDocumentLink::SetPathName(const QString& path) { m_document->SetPathName(path); }
QString CProjectDocumentLink::PathName() const { return m_document->PathName(); }
void CProjectDocumentLink::SetTitle(const QString& title) { m_document->SetTitle(title); }
// Decided by the project's noFile flag, not by an empty path.
bool CProjectDocumentLink::IsUntitled() const { return std::as_const(*m_document).Project().noFile; }
void CProjectDocumentLink::ClearHostBinding() { m_document->Host().LeaveHostProject(); }
bool CProjectDocumentLink::IsHostSide() const { return std::as_const(*m_document).Host().Binding().linked; }
void CProjectDocumentLink::ClearHostSide() { m_document->Host().LeaveHostSide(); }
QString CProjectDocumentLink::ActiveDatabasePath() const
{
    const CTileDatabase* database = std::as_const(*m_document).Databases().activeDatabase;
    // With no active database the path is empty.
    return database ? database->path : QString();
}

QString CProjectDocumentLink::ActiveDatabaseTextureFolder() const
{
    const CTileDatabase* database = std::as_const(*m_document).Databases().activeDatabase;
    return database ? database->textures : QString();
}

QList<CCoords> CProjectDocumentLink::CoordsStack(bool patternMode) const
{
    const std::list<CCoords>& stack = m_document->CoordsStack(patternMode);
    // Returns a copy, so the caller's list does not follow later changes of the stack.
    return QList<CCoords>(stack.begin(), stack.end());
}

void CProjectDocumentLink::DeleteAutoSaveFiles() { m_document->AutoSaving().DeleteAutoSaveFiles(); }
bool CProjectDocumentLink::KeepWorkForRecovery() { return m_document->AutoSaving().KeepWorkForRecovery(); }
bool CProjectDocumentLink::IsLayingRunning() const { return m_document->IsLayingRunning(); }

void CProjectDocumentLink::RefreshTilePanel()
{
    if (CDialogTilePanel* panel = m_app.TilePanel())
        panel->Refresh();
}

void CProjectDocumentLink::ShowTilePanel(bool show)
{
    // The user's setting can veto showing: with show true and tileList false the panel is hidden.
    // With show false it is hidden whatever the setting.
    if (CDialogTilePanel* panel = m_app.TilePanel())
        panel->setVisible(show && std::as_const(*m_document).Settings().display.tileList);
}

void CProjectDocumentLink::UpdateTilePanelButtons()
{
    if (CDialogTilePanel* panel = m_app.TilePanel())
        panel->FollowSelection();
}
