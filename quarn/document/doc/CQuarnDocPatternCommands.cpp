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

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// A raster step that cannot be drawn (0 or below) is replaced by the
// setting's, and that by the default when it cannot be drawn either.
int32_t DrawableStep(int32_t step, int32_t setting, int32_t fallback)
{
    // Each axis is decided on its own: a step of 0 with a setting of 25 gives 25, and a step of -5
    // with a setting of 0 gives the fallback.
    if (step > 0)
        return step;
    return setting > 0 ? setting : fallback;
}

// The smallest x and the smallest y over the tiles' positions.
QPoint MinCorner(const CPattern& pattern)
{
    // Both coordinates start at the largest int so that the first tile replaces them. The two
    // minima may come from different tiles: positions (10, 40) and (30, 5) give (10, 5), a point
    // where no tile need lie.
    QPoint corner(INT_MAX, INT_MAX);
    for (const auto& area : pattern.areas.Areas())
        corner = QPoint(std::min(corner.x(), area->position.x()), std::min(corner.y(), area->position.y()));
    return corner;
}

} // namespace

// The pattern list takes the new pattern over and answers with the pointer used from then on. The
// pattern is made active before the bar and the tile button are refreshed, because
// UpdatePatternButton reads the active pattern.
void CQuarnDoc::NewPattern()
{
    SetModifiedFlag();
    CPattern* pattern = m_project.patterns.AddNew(std::make_unique<CPattern>(*this));
    m_project.patterns.SetActive(pattern);
    Frame().patternBar->RefreshPatternBar();
    UpdatePatternButton();
}

// The bar's item number is used directly as an index into the pattern list, so the combo and the
// list must keep the same order.
void CQuarnDoc::SelectPattern()
{
    const int32_t item = Frame().patternBar->SelectedPatternItem();
    if (item < 0 || item >= m_project.patterns.GetCount())
        return;
    CPattern* pattern = m_project.patterns.GetAt(item);
    // Choosing the active pattern again changes nothing, so the thumbnail and the redraw are
    // spared.
    if (pattern == m_project.patterns.Active())
        return;
    m_project.patterns.SetActive(pattern);
    Frame().patternBar->ShowPatternLabel(pattern->name);
    Frame().patternBar->ShowPatternGap(pattern->gap);
    IDocumentView* view = View();
    // Outside pattern mode the choice touches only the active pattern and the bar; the thumbnail
    // and the view are left as they are.
    if (view && view->IsPatternMode()) {
        // The thumbnail is renewed before the image lists are refreshed, the same order as in
        // ReadPatternXml.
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
    // The first tile of a pattern has no neighbour to be placed against, so the placement is asked
    // for only when tiles exist. A refusal leaves the tiles unchanged.
    if (!pattern->areas.IsEmpty() && !Frame().dialogs->AskTilePlacement(m_viewState.placementStep))
        return;
    auto area = std::make_unique<CPatternArea>(*this);
    area->SetTile(tile, pattern->gap);
    // The plain pointer is taken before the move, because area is null afterwards and the
    // selection still needs the tile.
    CPatternArea* added = area.get();
    pattern->areas.PlaceArea(std::move(area), pattern->gap, m_viewState.placementStep);
    pattern->areas.SelectOnly(added);
    if (IDocumentView* view = View())
        view->Redraw();
}

// The button needs an active pattern and a tile to put into it. In pattern mode that tile is the
// catalogue's current one, otherwise the active tile area stands for it; without a view the second
// case applies. Nothing here watches those values, so code that changes one of them has to call
// this again.
void CQuarnDoc::UpdatePatternButton()
{
    const IDocumentView* view = View();
    const bool patternDesign = view && view->IsPatternMode();
    const bool withTile =
        patternDesign ? m_tileDatabases.catalogueTiles.Current() != nullptr : m_project.tileAreas.activeArea != nullptr;
    Frame().tilePanel->EnableTilePanelAction(m_project.patterns.Active() != nullptr && withTile);
}

// The repaired steps are written back into the project's two rasters, one for laying and one for
// patterns. A laying raster of 0 by 30 with a setting of 25 by 25 becomes 25 by 30, since a
// drawable step is kept.
void CQuarnDoc::UpdateRasterStep()
{
    RasterGrid& laying = m_project.paveEnv.raster;
    laying.stepX = DrawableStep(laying.stepX, m_settings.paveGrid.stepX, 100);
    laying.stepY = DrawableStep(laying.stepY, m_settings.paveGrid.stepY, 100);
    RasterGrid& pattern = m_project.patternEnv.raster;
    pattern.stepX = DrawableStep(pattern.stepX, m_settings.pattern.gridStepX, 50);
    pattern.stepY = DrawableStep(pattern.stepY, m_settings.pattern.gridStepY, 50);
}

// The workspace only grows, each side by itself: 1000 by 800 with a largest extent of 1200 by 500
// becomes 1200 by 800. The user is told and the answer is true only when a side has changed.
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
    // The limit is set before the load so that it already holds while the file is parsed.
    document.setElementLimit(projectfile::kElementLimit);
    if (!document.load(path))
        return false;
    const platform::XmlElement root = document.root();
    const QString name = QStringLiteral("Pattern");
    // A pattern may be the root itself or lie deeper in the tree. A file that cannot be loaded has
    // already been answered with false, just like one without a pattern.
    return root.name() == name || !projectfile::FirstDescendant(root, name).isNull();
}

// ---- Editing the active pattern ----

void CQuarnDoc::DefineActivePatternOrigin()
{
    CPattern* pattern = m_project.patterns.Active();
    // The origin is overwritten only when DefineOrigin answers true; otherwise it stays where it
    // was.
    if (pattern && pattern->DefineOrigin())
        pattern->origin = MinCorner(*pattern);
}

void CQuarnDoc::PutActivePatternOriginOnTileAt(QPoint point)
{
    CPattern* pattern = m_project.patterns.Active();
    if (!pattern)
        return;
    CPatternAreaList& tiles = pattern->areas;
    if (!tiles.HitTest(point.x(), point.y()))
        return;
    // HitTest leaves the tile it found as the hot one, so Hot may be read only after the test has
    // succeeded.
    CPatternArea* hit = tiles.Hot();
    // The hit tile becomes the primary one before the offsets are updated, so that they are worked
    // out with the new primary tile in place.
    tiles.SetPrimaryIndex(tiles.IndexOf(hit));
    tiles.UpdateOffsets();
    pattern->origin = hit->position;
}

// True sets nextV and false sets nextH. Both are shifts counted from the pattern's origin, not
// positions, which is how PreviewExtent uses them.
void CQuarnDoc::SetActivePatternVector(bool columnVector, QPoint vector)
{
    CPattern* pattern = m_project.patterns.Active();
    if (!pattern)
        return;
    (columnVector ? pattern->nextV : pattern->nextH) = vector;
}

void CQuarnDoc::SetActivePatternGap(int32_t gap)
{
    if (CPattern* pattern = m_project.patterns.Active())
        pattern->SetGap(gap);
}

void CQuarnDoc::TurnSelectedPatternTiles(float angle)
{
    if (CPattern* pattern = m_project.patterns.Active())
        pattern->RotateSelected(angle);
}

void CQuarnDoc::ResetPatternTileRotations()
{
    CPattern* pattern = m_project.patterns.Active();
    if (!pattern)
        return;
    pattern->areas.ResetRotation();
    // The shapes still show the old rotations after the reset, so they are built again with the
    // pattern's own gap.
    pattern->areas.BuildShapes(pattern->gap);
}

void CQuarnDoc::MoveSelectedPatternTiles(QPoint offset)
{
    if (CPattern* pattern = m_project.patterns.Active())
        for (CPatternArea* area : pattern->areas.Selection())
            area->MoveBy(QPoint(0, 0), offset);
}

void CQuarnDoc::CopySelectedPatternTiles(QPoint step, int32_t count)
{
    CPattern* pattern = m_project.patterns.Active();
    if (!pattern || count < 1)
        return;
    // The selection is held in a vector of its own, so appending copies in the loop cannot change
    // what is being walked.
    const std::vector<CPatternArea*> sources = pattern->areas.Selection();
    std::vector<CPatternArea*> lastCopies;
    for (const CPatternArea* source : sources) {
        // Counting starts at 1 because a copy at 0 would lie on its source. A source at (100, 0)
        // with a step of (50, 0) and a count of 3 gets copies at x 150, 200 and 250.
        for (int32_t k = 1; k <= count; ++k) {
            auto copy = std::make_unique<CPatternArea>(*this);
            copy->SetTile(source->Tile(), pattern->gap);
            copy->SetPosition(source->position.x(), source->position.y());
            copy->MoveBy(QPoint(0, 0), step * k);
            // Only the farthest copy of each source is selected at the end, so the same command
            // given again continues the row instead of covering it.
            if (k == count)
                lastCopies.push_back(copy.get());
            pattern->areas.Append(std::move(copy));
        }
    }
    pattern->areas.SelectTiles(lastCopies);
}

int32_t CQuarnDoc::RemoveActivePatternOutsideTiles()
{
    CPattern* pattern = m_project.patterns.Active();
    return pattern ? pattern->RemoveOutsideAreas() : 0;
}

bool CQuarnDoc::WriteActivePatternXml(const QString& path)
{
    // No check is needed here: WritePatternXml answers false for a null pattern.
    return WritePatternXml(path, m_project.patterns.Active());
}
