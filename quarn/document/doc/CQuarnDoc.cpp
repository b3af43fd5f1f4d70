#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentAutoSave.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentDecors.h"
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentImport.h"
#include "doc/parts/DocumentOffer.h"
#include "doc/parts/DocumentPart.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "doc/parts/DocumentServices.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/parts/DocumentTilePanel.h"
#include "doc/ICoordinateBars.h"
#include "doc/IFrameDialogs.h"
#include "doc/IMainWindow.h"
#include "doc/IPatternBar.h"

#include "doc/RasterReference.h"

#include "catalogue/CTileDatabase.h"

#include "CatalogDatabase.h"

#include "region/CRegion.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "xml/XmlDocument.h"
#include "DocumentStringIds.h"

namespace {

// 2 to the power of the setting for 0 to 4; any other value leaves 1.
int32_t PictureScale(int32_t exponent)
{
    return exponent >= 0 && exponent <= 4 ? 1 << exponent : 1;
}

} // namespace

CQuarnDoc::CQuarnDoc(Context context)
    : m_project(*this, *this), m_settings(context.iniPath, context.dataFolder, context.iniDefaults),
      m_context(std::move(context)),
      m_catalogue(std::make_unique<DocumentCatalogue>(PartContext(), *this)),
      m_host(std::make_unique<DocumentHost>(PartContext())), m_import(std::make_unique<DocumentImport>(PartContext())),
      m_tilePanel(std::make_unique<DocumentTilePanel>(PartContext())),
      m_decors(std::make_unique<DocumentDecors>(PartContext())), m_offer(std::make_unique<DocumentOffer>(PartContext())),
      m_autoSave(std::make_unique<DocumentAutoSave>(PartContext())),
      m_tileDatabaseOps(std::make_unique<DocumentTileDatabases>(PartContext())),
      m_patternDesign(std::make_unique<DocumentPatternDesign>(PartContext()))
{
    m_frame = m_context.frame.WithDefaults();

    m_settings.ReadSettings();

    m_viewState.areaPictureScale = PictureScale(m_settings.jpgExport.areaResize);
    m_viewState.patternPictureScale = PictureScale(m_settings.jpgExport.patternResize);
    m_viewState.projectPictureScale = PictureScale(m_settings.jpgExport.projectResize);

    m_tileDatabases.ids.Reset(kDatabaseSlots);

    m_project.patternEnv.raster.stepX = m_settings.pattern.gridStepX;
    m_project.patternEnv.raster.stepY = m_settings.pattern.gridStepY;
    m_project.paveEnv.raster.stepX = m_settings.paveGrid.stepX;
    m_project.paveEnv.raster.stepY = m_settings.paveGrid.stepY;
    PlaceRasterReferenceFromSettings();

    if (m_context.hostMacroMode) {
        // For this run only: WriteSettingsOnClose writes the user's values.
        m_userDisplay = m_settings.display;
        m_settings.display.color = true;
        m_settings.display.activePaveOnly = false;
        m_settings.display.tileList = false;
    }
}

CQuarnDoc::~CQuarnDoc()
{
    // The undo buffer first: its records may own areas and decors that the
    // lists no longer hold.
    m_project.undo.RemoveAll();
    ClearWallOutlines();
    ClearOpeningOutlines();
    m_project.tileAreas.RemoveAll();
    m_project.patterns.Reset();
    m_project.paveCoords.clear();
    m_project.patternCoords.clear();
}

void CQuarnDoc::SetView(IDocumentView* view)
{
    m_pView = view;
}

bool CQuarnDoc::OnNewDocument()
{
    if (!m_firstNew) {
        if (!RunWallDefinition()) {
            m_modified = false;
            return false;
        }
    } else {
        m_project.walls.clear();
        m_project.openings.clear();
        m_host->m_binding.linked = m_host->m_binding.insertedInHost = m_host->m_binding.isDomalProject = false;
        m_host->m_binding.changeId = 0;
        m_host->m_binding.fileName.clear();
        m_modified = false;
    }

    m_firstNew = false;
    m_project.noFile = true;
    m_frame.coordinateBars->ClearNumericInput();
    // A new project holds no pattern files yet, wherever it is saved.
    m_patternDesign->ForgetPatternFiles();
    ApplyWorkspaceToView();
    m_catalogue->m_supplyNumberQuestionAsked = false;
    // In host-macro mode the host's project brings its own databases.
    if (m_tileDatabases.openCount == 0 && !m_context.hostMacroMode)
        OpenKnownDatabases();
    if (!m_newDone) {
        m_newDone = true;
        return true;
    }
    ResetProject();
    return true;
}

bool CQuarnDoc::RunWallDefinition()
{
    WallDefinition wall;
    if (!m_frame.dialogs->AskWallDefinition(m_project.workspaceWidth - 2 * kWorkspaceMargin,
                                    m_project.workspaceHeight - 2 * kWorkspaceMargin, wall))
        return false;

    if (m_pView)
        m_pView->ResetWallDrawing();
    m_project.pickedWall = nullptr;
    m_project.selectedOpening = nullptr;
    ClearWallOutlines();
    ClearOpeningOutlines();
    m_host->m_binding.linked = m_host->m_binding.insertedInHost = m_host->m_binding.isDomalProject = false;
    m_host->m_binding.changeId = 0;
    m_host->m_binding.fileName.clear();
    m_project.workspaceWidth = wall.width + 2 * kWorkspaceMargin;
    m_project.workspaceHeight = wall.height + 2 * kWorkspaceMargin;
    // The raster reference is held in view coordinates, counted from the
    // workspace's top: kept as it was, it would leave its place on a wall of
    // another height, below a lower wall, where the settings refuse it.
    PlaceRasterReferenceFromSettings();
    AddNewWallOutline(wall);
    SetModifiedFlag(true);
    return true;
}

void CQuarnDoc::AddNewWallOutline(const WallDefinition& wall)
{
    auto outline = std::make_unique<CAreaContour>();
    outline->color = m_settings.paveSettings.wallColor;
    const int32_t m = kWorkspaceMargin;
    const int32_t w = wall.width;
    const int32_t h = wall.height;
    switch (wall.shape) {
    case WallDefinition::kRectangle:
        outline->AddLine(m, m, m, h + m);
        outline->AddLine(m, h + m, w + m, h + m);
        outline->AddLine(w + m, h + m, w + m, m);
        outline->AddLine(w + m, m, m, m);
        break;
    case WallDefinition::kCutCorners:
        outline->AddLine(m, wall.leftCutY + m, m, h + m);
        outline->AddLine(m, h + m, w + m, h + m);
        outline->AddLine(w + m, h + m, w + m, wall.rightCutY + m);
        outline->AddLine(w + m, wall.rightCutY + m, w - wall.rightCutX + m, m);
        outline->AddLine(w - wall.rightCutX + m, m, wall.leftCutX + m, m);
        outline->AddLine(wall.leftCutX + m, m, m, wall.leftCutY + m);
        break;
    default:
        // The user draws the outline in the view.
        m_project.walls.push_back(std::move(outline));
        if (m_pView)
            m_pView->BeginWallDrawing();
        return;
    }
    outline->UpdateBounds();
    outline->UpdateRegion();
    m_project.walls.push_back(std::move(outline));
}

void CQuarnDoc::ApplyWorkspaceToView()
{
    if (m_pView)
        m_pView->SetWorkspaceSize(m_project.workspaceWidth, m_project.workspaceHeight);
}

void CQuarnDoc::PlaceRasterReferenceFromSettings()
{
    PlaceRasterReference(m_project, QPoint(m_settings.paveGrid.refX, m_settings.paveGrid.refY));
}

// The reset of a later File New: environments, databases, areas and (unless
// kept) patterns.
void CQuarnDoc::ResetProject()
{
    m_project.pickedWall = m_project.walls.empty() ? nullptr : m_project.walls.front().get();
    m_project.paveEnv.Reset();
    m_project.patternEnv.Reset();
    ResetCatalogueAreasAndPatterns();
    if (m_pView)
        m_pView->SetPatternMode(false);
    SetTitle(platform::LoadStr(kStrUntitled));
    BuildOutlineRegions();
    if (m_pView) {
        m_pView->ZoomAll();
        m_pView->Redraw();
        if (!m_pView->IsDrawingWall())
            m_pView->OnSelectArea();
    }
}

void CQuarnDoc::ResetCatalogueAreasAndPatterns()
{
    if (m_tileDatabases.openCount == 0)
        m_tileDatabases.ids.Reset(kDatabaseSlots);
    m_project.tileAreas.RemoveAll();
    if (!m_settings.newProject.keepPatterns) {
        m_project.patterns.Reset();
        m_frame.patternBar->RefreshPatternBar();
    }
}

bool CQuarnDoc::OnOpenDocument(const QString& path)
{
    m_host->m_binding.insertedInHost = false;
    m_catalogue->m_supplyNumberQuestionAsked = false;
    const bool loaded = LoadDocument(path, true, nullptr);
    m_project.undo.RemoveAll();
    if (loaded)
        m_frame.coordinateBars->ClearNumericInput();
    return loaded;
}

// The settings reach the ini file once the project is sure to close:
// Storno keeps both the project and the file as they were.
bool CQuarnDoc::SaveModified()
{
    // In host-macro mode the host project's list keeps the handed-over
    // documents; the host-project object saves it when it exists.
    if (!m_modified || (m_context.hostMacroMode && KeepHostWork())) {
        WriteSettingsOnClose();
        return true;
    }
    if (m_context.hostMacroMode)
        return false;

    switch (Ui().messageBox(kStrSaveQuestion, platform::MessageIcon::Question,
                            platform::MessageButtons::YesNoCancel)) {
    case platform::MessageAnswer::Yes:
        WriteSettingsOnClose();
        // A save that failed keeps the project: the caller must not replace it.
        if (!m_frame.dialogs->RunFileSave())
            return false;
        m_autoSave->WorkStored();
        return true;
    case platform::MessageAnswer::No:
        WriteSettingsOnClose();
        return true;
    default:
        return false;
    }
}

bool CQuarnDoc::KeepHostWork()
{
    const auto hostEnded = [this] { return !m_host->m_hostLink || m_host->m_hostLink->HostEnded(); };
    // While the host runs, the user decides as before another side. The
    // host may end while the question or a box of the hand-over stands:
    // what is decided then is decided again when it returns.
    if (!hostEnded()) {
        switch (Ui().messageBox(kStrUnsavedBeforeClose, platform::MessageIcon::Question,
                                platform::MessageButtons::YesNoCancel)) {
        case platform::MessageAnswer::Yes:
            // Ano once the host has gone: nothing can take the work there.
            if (hostEnded())
                break;
            if (HandOverBeforeNewSide()) {
                m_autoSave->WorkStored();
                return true;
            }
            // Not handed over: the work stays open while the host runs;
            // once it has ended, nothing else can take it any more.
            if (!hostEnded())
                return false;
            break;
        case platform::MessageAnswer::No:
            return true;
        default:
            return false;
        }
    }
    // The host has ended: nothing can take the work now. It waits as the
    // autosave copy the next start offers; where no copy can be kept, the
    // program stays open with it and says why.
    return m_autoSave->KeepWorkForRecovery();
}

// [Settings] and [Snap] reach the ini file; in host-macro mode with the
// user's own display switches, not this run's overrides.
void CQuarnDoc::WriteSettingsOnClose()
{
    // Both sections in one writing of the file.
    m_settings.WriteTogether([this] {
        if (m_userDisplay) {
            const CQuarnSettings::Display run = m_settings.display;
            m_settings.display = *m_userDisplay;
            m_settings.WriteSettingsSection();
            m_settings.display = run;
        } else {
            m_settings.WriteSettingsSection();
        }
        m_settings.WriteSnap();
    });
}

void CQuarnDoc::SetModifiedFlag(bool modified)
{
    m_modified = modified;
    if (modified)
        m_project.tileAreas.CountsChanged();
}

void CQuarnDoc::SetTitle(const QString& title)
{
    const bool untitled = title.isEmpty() || (m_project.noFile && title == QLatin1String("Untitled"));
    m_title = untitled ? platform::LoadStr(kStrUntitled) : title;
    m_frame.mainWindow->ShowDocumentTitle(m_title);
}

int32_t CQuarnDoc::ViewToDocY(int32_t y, QSize size) const
{
    const int32_t height = size.width() == 0 && size.height() == 0 ? m_project.workspaceHeight : size.height();
    return height - y - kWorkspaceMargin;
}

void CQuarnDoc::CollectMessage(const QString& text)
{
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_host->m_binding.messages.append(m_host->m_binding.messagePrefix + QStringLiteral(" : ") + flat);
}

// The document makes its parts and hands each the state it changes; the
// parts' own files reach the document only through DocumentServices.
DocumentPartContext CQuarnDoc::PartContext()
{
    return {*this, m_project, m_tileDatabases, m_viewState};
}
