// The pattern bar's and pattern design's operations of the document: a new
// pattern, the pattern chosen in the bar's combo, a catalogue tile added to
// the active pattern, the raster steps and the pattern workspace.
#include "doc/CQuarnDoc.h"
#include "doc/IFrameDialogs.h"
#include "doc/IPatternBar.h"
#include "doc/ITilePanel.h"

#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"

#include "projectfile/ProjectFileLimits.h"
#include "projectfile/ProjectXmlText.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "xml/XmlDocument.h"
#include "DialogsStringIds.h"
#include "PatternStringIds.h"

namespace {

// A raster step that cannot be drawn (0 or below) is replaced by the
// setting's, and that by the default when it cannot be drawn either.
int32_t DrawableStep(int32_t step, int32_t setting, int32_t fallback)
{
    if (step > 0)
        return step;
    return setting > 0 ? setting : fallback;
}

} // namespace

void CQuarnDoc::NewPattern()
{
    SetModifiedFlag();
    CPattern* pattern = m_project.patterns.AddNew(std::make_unique<CPattern>(*this));
    m_project.patterns.SetActive(pattern);
    Frame().patternBar->RefreshPatternBar();
    UpdatePatternButton();
}

void CQuarnDoc::SelectPattern()
{
    const int32_t item = Frame().patternBar->SelectedPatternItem();
    if (item < 0 || item >= m_project.patterns.GetCount())
        return;
    CPattern* pattern = m_project.patterns.GetAt(item);
    if (pattern == m_project.patterns.Active())
        return;
    m_project.patterns.SetActive(pattern);
    Frame().patternBar->ShowPatternLabel(pattern->name);
    Frame().patternBar->ShowPatternGap(pattern->gap);
    IDocumentView* view = View();
    if (view && view->IsPatternMode()) {
        pattern->UpdateThumbnail(m_settings.thumbnails.patternsPanelTarget, m_settings.thumbnails.patternsPanel);
        m_project.patterns.RefreshImageLists();
        view->Redraw();
    }
}

void CQuarnDoc::AddPatternArea(const CAreaTile& tile)
{
    SetModifiedFlag();
    CPattern* pattern = m_project.patterns.Active();
    if (!pattern) {
        Ui().messageBox(kStrNoActivePattern, platform::MessageIcon::Information);
        return;
    }
    if (!pattern->areas.IsEmpty() && !Frame().dialogs->AskTilePlacement(m_viewState.placementStep))
        return;
    auto area = std::make_unique<CPatternArea>(*this);
    area->SetTile(tile, pattern->gap);
    CPatternArea* added = area.get();
    pattern->areas.PlaceArea(std::move(area), pattern->gap, m_viewState.placementStep);
    pattern->areas.SelectOnly(added);
    if (IDocumentView* view = View())
        view->Redraw();
}

void CQuarnDoc::UpdatePatternButton()
{
    const IDocumentView* view = View();
    const bool patternDesign = view && view->IsPatternMode();
    const bool withTile =
        patternDesign ? m_tileDatabases.catalogueTiles.Current() != nullptr : m_project.tileAreas.activeArea != nullptr;
    Frame().tilePanel->EnableTilePanelAction(m_project.patterns.Active() != nullptr && withTile);
}

void CQuarnDoc::UpdateRasterStep()
{
    RasterGrid& laying = m_project.paveEnv.raster;
    laying.stepX = DrawableStep(laying.stepX, m_settings.paveGrid.stepX, 100);
    laying.stepY = DrawableStep(laying.stepY, m_settings.paveGrid.stepY, 100);
    RasterGrid& pattern = m_project.patternEnv.raster;
    pattern.stepX = DrawableStep(pattern.stepX, m_settings.pattern.gridStepX, 50);
    pattern.stepY = DrawableStep(pattern.stepY, m_settings.pattern.gridStepY, 50);
}

bool CQuarnDoc::FitWorkspaceToPattern()
{
    QPoint largest;
    m_project.patterns.GetMaxExtent(&largest);
    const int32_t width = std::max(m_project.patternWorkspaceWidth, largest.x());
    const int32_t height = std::max(m_project.patternWorkspaceHeight, largest.y());
    if (width == m_project.patternWorkspaceWidth && height == m_project.patternWorkspaceHeight)
        return false;
    m_project.patternWorkspaceWidth = width;
    m_project.patternWorkspaceHeight = height;
    Ui().messageBox(kStrPatternWorkspaceGrown, platform::MessageIcon::Information);
    return true;
}

bool CQuarnDoc::IsPatternFile(const QString& path)
{
    platform::XmlDocument document;
    document.setElementLimit(projectfile::kElementLimit);
    if (!document.load(path))
        return false;
    const platform::XmlElement root = document.root();
    const QString name = QStringLiteral("Pattern");
    return root.name() == name || !projectfile::FirstDescendant(root, name).isNull();
}
