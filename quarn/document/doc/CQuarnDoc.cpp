#include "doc/CQuarnDoc.h"
#include "doc/IFrameDialogs.h"
#include "doc/IMainWindow.h"
#include "doc/IPatternBar.h"

#include "doc/KnownDatabases.h"

#include "catalogue/CTileDatabase.h"

#include "CatalogDatabase.h"

#include "region/CRegion.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "xml/XmlDocument.h"

namespace {

constexpr uint32_t kStrSaveQuestion = 58;
constexpr uint32_t kStrUntitled = 1076;

CQuarnDoc* g_document = nullptr;

// 2 to the power of the setting for 0 to 4; any other value leaves 1.
int32_t PictureScale(int32_t exponent)
{
    return exponent >= 0 && exponent <= 4 ? 1 << exponent : 1;
}

} // namespace

CQuarnDoc* QuarnDoc() { return g_document; }

void SetQuarnDoc(CQuarnDoc* document) { g_document = document; }

CQuarnDoc::CQuarnDoc(Context context)
    : m_patterns(*this), m_patternEnv(*this), m_tileAreas(*this, *this), m_paveEnv(*this),
      m_catalogueTiles(*this), m_settings(context.iniPath, context.dataFolder), m_undo(m_tileAreas, m_patterns),
      m_context(std::move(context))
{
    m_frame = m_context.frame.WithDefaults();

    m_order.Reset();
    m_settings.ReadSettings();

    m_areaPictureScale = PictureScale(m_settings.jpgExport.areaResize);
    m_patternPictureScale = PictureScale(m_settings.jpgExport.patternResize);
    m_projectPictureScale = PictureScale(m_settings.jpgExport.projectResize);

    m_brandIds.assign(5, 0);
    m_familyIds.assign(20, 0);
    m_serieIds.assign(20, 0);
    m_databaseIds.Reset(kDatabaseSlots);

    m_patternEnv.raster.stepX = m_settings.pattern.gridStepX;
    m_patternEnv.raster.stepY = m_settings.pattern.gridStepY;
    m_paveEnv.raster.stepX = m_settings.paveGrid.stepX;
    m_paveEnv.raster.stepY = m_settings.paveGrid.stepY;
    m_paveEnv.raster.refX = m_settings.paveGrid.refX + kWorkspaceMargin;
    m_paveEnv.raster.refY = m_workspaceHeight - m_settings.paveGrid.refY - kWorkspaceMargin;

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
    m_undo.RemoveAll();
    ClearWallOutlines();
    ClearOpeningOutlines();
    m_tileAreas.RemoveAll();
    m_patterns.Reset();
    m_catalogueTiles.RemoveAll();
    m_paveCoords.clear();
    m_patternCoords.clear();
    if (g_document == this)
        g_document = nullptr;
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
        m_walls.clear();
        m_openings.clear();
        m_hostLinked = m_insertedInHost = m_isDomalProject = false;
        m_hostChangeId = 0;
        m_hostFileName.clear();
        m_modified = false;
    }

    m_firstNew = false;
    m_noFile = true;
    ApplyWorkspaceToView();
    m_catalogueQuestionAsked = false;
    // In host-macro mode the host's project brings its own databases.
    if (m_databaseCount == 0 && !m_context.hostMacroMode)
        OpenKnownDatabases(*this);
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
    if (!m_frame.dialogs->AskWallDefinition(m_workspaceWidth - 2 * kWorkspaceMargin,
                                    m_workspaceHeight - 2 * kWorkspaceMargin, wall))
        return false;

    if (m_pView)
        m_pView->ResetWallDrawing();
    m_pPickedWall = nullptr;
    m_pSelectedOpening = nullptr;
    ClearWallOutlines();
    ClearOpeningOutlines();
    m_hostLinked = m_insertedInHost = m_isDomalProject = false;
    m_hostChangeId = 0;
    m_hostFileName.clear();
    m_workspaceWidth = wall.width + 2 * kWorkspaceMargin;
    m_workspaceHeight = wall.height + 2 * kWorkspaceMargin;
    AddNewWallOutline(wall);
    m_modified = true;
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
        m_walls.push_back(std::move(outline));
        if (m_pView)
            m_pView->BeginWallDrawing();
        return;
    }
    outline->UpdateBounds();
    outline->UpdateRegion();
    m_walls.push_back(std::move(outline));
}

void CQuarnDoc::ApplyWorkspaceToView()
{
    if (m_pView)
        m_pView->SetWorkspaceSize(m_workspaceWidth, m_workspaceHeight);
}

// The reset of a later File New: environments, databases, areas and (unless
// kept) patterns.
void CQuarnDoc::ResetProject()
{
    m_pPickedWall = m_walls.empty() ? nullptr : m_walls.front().get();
    m_paveEnv.Reset();
    m_patternEnv.Reset();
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
    if (m_databaseCount == 0)
        m_databaseIds.Reset(kDatabaseSlots);
    m_tileAreas.RemoveAll();
    if (!m_settings.newProject.keepPatterns) {
        m_patterns.Reset();
        m_frame.patternBar->RefreshPatternBar();
    }
}

bool CQuarnDoc::OnOpenDocument(const QString& path)
{
    m_insertedInHost = false;
    m_catalogueQuestionAsked = false;
    const bool loaded = LoadDocument(path, true, nullptr);
    m_undo.RemoveAll();
    return loaded;
}

void CQuarnDoc::OnCloseDocument()
{
    m_undo.RemoveAll();
}

bool CQuarnDoc::SaveModified()
{
    WriteSettingsOnClose();
    // In host-macro mode the host project's list keeps the documents; the
    // host-project object saves it when it exists.
    if (m_context.hostMacroMode || !m_modified)
        return true;

    switch (Ui().messageBox(kStrSaveQuestion, platform::MessageIcon::Question,
                            platform::MessageButtons::YesNoCancel)) {
    case platform::MessageAnswer::Yes:
        // A save that failed keeps the project: the caller must not replace it.
        return m_frame.dialogs->RunFileSave();
    case platform::MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

// [Settings] and [Snap] reach the ini file; in host-macro mode with the
// user's own display switches, not this run's overrides.
void CQuarnDoc::WriteSettingsOnClose()
{
    if (m_userDisplay) {
        const CQuarnSettings::Display run = m_settings.display;
        m_settings.display = *m_userDisplay;
        m_settings.WriteSettingsSection();
        m_settings.display = run;
    } else {
        m_settings.WriteSettingsSection();
    }
    m_settings.WriteSnap();
}

void CQuarnDoc::SetTitle(const QString& title)
{
    const bool untitled = title.isEmpty() || (m_noFile && title == QLatin1String("Untitled"));
    m_title = untitled ? platform::LoadStr(kStrUntitled) : title;
    m_frame.mainWindow->ShowDocumentTitle(m_title);
}

int32_t CQuarnDoc::ViewToDocY(int32_t y, QSize size) const
{
    const int32_t height = size.width() == 0 && size.height() == 0 ? m_workspaceHeight : size.height();
    return height - y - kWorkspaceMargin;
}

void CQuarnDoc::CollectMessage(const QString& text)
{
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_messages.append(m_messagePrefix + QStringLiteral(" : ") + flat);
}
