// The pattern bar's and pattern design's operations of the document: a new
// pattern, the pattern chosen in the bar's combo, a catalogue tile added to
// the active pattern, the raster steps and the pattern workspace.
#include "doc/parts/DocumentPatternDesign.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"
#include "doc/DocumentDatabases.h"
#include "doc/DocumentFrame.h"
#include "doc/IDocumentView.h"
#include "doc/DocumentViewState.h"
#include "doc/IFrameDialogs.h"
#include "doc/IPatternBar.h"
#include "doc/ITilePanel.h"
#include "CQuarnSettings.h"

#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"
#include "tilelist/CTileList.h"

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
    if (step > 0)
        return step;
    // With step 0, a setting of 25 gives 25, and a setting of 0 gives the fallback.
    return setting > 0 ? setting : fallback;
}

// The smallest x and the smallest y over the tiles' positions.
QPoint MinCorner(const CPattern& pattern)
{
    // Starts at the largest value so that the first tile replaces it; a pattern without tiles
    // returns this start value. The corner need not be a tile's position: tiles at (0, 50) and
    // (30, 10) give (0, 10).
    QPoint corner(INT_MAX, INT_MAX);
    for (const auto& area : pattern.areas.Areas())
        corner = QPoint(std::min(corner.x(), area->position.x()), std::min(corner.y(), area->position.y()));
    return corner;
}

} // namespace

void DocumentPatternDesign::NewPattern()
{
    Doc().SetModifiedFlag();
    CPattern* pattern = Project().patterns.AddNew(std::make_unique<CPattern>(Doc().Roles()));
    // Made active before the refresh, as UpdatePatternButton() looks at the active pattern.
    Project().patterns.SetActive(pattern);
    Doc().Frame().patternBar->RefreshPatternBar();
    UpdatePatternButton();
}

void DocumentPatternDesign::SetCurrentTileTrim(float coefficient)
{
    CPattern* pattern = Project().patterns.Active();
    CPatternArea* current = pattern ? pattern->areas.Current() : nullptr;
    // An equal coefficient returns early, so that setting the same value again does not mark the
    // document as modified.
    if (!current || current->Tile().coefTrimm == coefficient)
        return;
    current->Tile().coefTrimm = coefficient;
    Doc().SetModifiedFlag();
}

void DocumentPatternDesign::SelectPattern()
{
    const int32_t item = Doc().Frame().patternBar->SelectedPatternItem();
    // The combo's item serves directly as the index in the pattern list, so the bar has to show
    // the patterns in list order. A negative or too large item is ignored.
    if (item < 0 || item >= Project().patterns.GetCount())
        return;
    CPattern* pattern = Project().patterns.GetAt(item);
    if (pattern == Project().patterns.Active())
        return;
    Project().patterns.SetActive(pattern);
    Doc().Frame().patternBar->ShowPatternLabel(pattern->name);
    Doc().Frame().patternBar->ShowPatternGap(pattern->gap);
    IDocumentView* view = Doc().View();
    if (view && view->IsPatternMode()) {
        // The thumbnail is updated before the image lists are refreshed, so that they can take the
        // new picture.
        pattern->UpdateThumbnail(Doc().Settings().thumbnails.patternsPanelTarget, Doc().Settings().thumbnails.patternsPanel);
        Project().patterns.RefreshImageLists();
        view->Redraw();
    }
}

void DocumentPatternDesign::AddPatternArea(const CAreaTile& tile)
{
    CPattern* pattern = Project().patterns.Active();
    if (!pattern) {
        Doc().Ui().messageBox(kStrNoActivePattern, platform::MessageIcon::Information);
        return;
    }
    // The first tile of a pattern has no neighbour to be placed against, so nothing is asked. For
    // later tiles the dialog gets placementStep, which PlaceArea() then reads.
    if (!pattern->areas.IsEmpty() && !Doc().Frame().dialogs->AskTilePlacement(ViewState().placementStep))
        return;
    auto area = std::make_unique<CPatternArea>(Doc().Roles());
    area->SetTile(tile, pattern->gap);
    // The plain pointer is taken before std::move empties the smart pointer; SelectOnly() needs it
    // afterwards.
    CPatternArea* added = area.get();
    pattern->areas.PlaceArea(std::move(area), pattern->gap, ViewState().placementStep);
    pattern->areas.SelectOnly(added);
    // Marked once the tile is in: without a pattern, or with the placement
    // cancelled, nothing changed.
    Doc().SetModifiedFlag();
    if (IDocumentView* view = Doc().View())
        view->Redraw();
}

// The action needs an active pattern and something to go with it: the catalogue's current tile in
// pattern design, an active tile area otherwise. Without a view the second case applies.
void DocumentPatternDesign::UpdatePatternButton()
{
    const IDocumentView* view = Doc().View();
    const bool patternDesign = view && view->IsPatternMode();
    const bool withTile =
        patternDesign ? CatalogueTiles().Current() != nullptr : Project().tileAreas.activeArea != nullptr;
    Doc().Frame().tilePanel->EnableTilePanelAction(Project().patterns.Active() != nullptr && withTile);
}

// To be called once the view has changed its mode, because UpdatePatternButton() asks the view for
// it. The undo steps do not carry over from one mode to the other.
void DocumentPatternDesign::PatternDesignSwitched()
{
    Doc().ClearUndoBuffer();
    UpdatePatternButton();
}

// Each step is judged by itself, so a good stepX stays when stepY is replaced. If both the step
// and its setting are 0, the laying raster gets 100 and the pattern raster 50.
void DocumentPatternDesign::UpdateRasterStep()
{
    RasterGrid& laying = Project().paveEnv.raster;
    laying.stepX = DrawableStep(laying.stepX, Doc().Settings().paveGrid.stepX, 100);
    laying.stepY = DrawableStep(laying.stepY, Doc().Settings().paveGrid.stepY, 100);
    RasterGrid& pattern = Project().patternEnv.raster;
    pattern.stepX = DrawableStep(pattern.stepX, Doc().Settings().pattern.gridStepX, 50);
    pattern.stepY = DrawableStep(pattern.stepY, Doc().Settings().pattern.gridStepY, 50);
}

// The workspace only grows, each side by itself: 1000 x 1000 with a largest extent of 1200 x 800
// becomes 1200 x 1000. True means that it has grown and the user was told.
bool DocumentPatternDesign::FitWorkspaceToPattern()
{
    QPoint largest;
    Project().patterns.GetMaxExtent(&largest);
    const int32_t width = std::max(Project().patternWorkspaceWidth, largest.x());
    const int32_t height = std::max(Project().patternWorkspaceHeight, largest.y());
    if (width == Project().patternWorkspaceWidth && height == Project().patternWorkspaceHeight)
        return false;
    Project().patternWorkspaceWidth = width;
    Project().patternWorkspaceHeight = height;
    Doc().Ui().messageBox(kStrPatternWorkspaceGrown, platform::MessageIcon::Information);
    return true;
}

// Answers without any message: a file that does not load is simply no pattern file. The Pattern
// element may be the root or lie anywhere below it.
bool DocumentPatternDesign::IsPatternFile(const QString& path)
{
    platform::XmlDocument document;
    document.setElementLimit(projectfile::kElementLimit);
    if (!document.load(path))
        return false;
    const platform::XmlElement root = document.root();
    const QString name = QStringLiteral("Pattern");
    return root.name() == name || !projectfile::FirstDescendant(root, name).isNull();
}

// ---- Editing the active pattern ----

void DocumentPatternDesign::DefineActivePatternOrigin()
{
    CPattern* pattern = Project().patterns.Active();
    // The origin is set and the document marked only if DefineOrigin() succeeds.
    if (pattern && pattern->DefineOrigin()) {
        pattern->origin = MinCorner(*pattern);
        Doc().SetModifiedFlag();
    }
}

void DocumentPatternDesign::PutActivePatternOriginOnTileAt(QPoint point)
{
    CPattern* pattern = Project().patterns.Active();
    if (!pattern)
        return;
    CPatternAreaList& tiles = pattern->areas;
    // HitTest() leaves the tile it found in Hot(), so Hot() is read only after a hit.
    if (!tiles.HitTest(point.x(), point.y()))
        return;
    CPatternArea* hit = tiles.Hot();
    // The tile becomes the primary one before UpdateOffsets(), so that the offsets are worked out
    // with the new primary tile.
    tiles.SetPrimaryIndex(tiles.IndexOf(hit));
    tiles.UpdateOffsets();
    pattern->origin = hit->position;
    Doc().SetModifiedFlag();
}

// The choice between nextV and nextH yields the member itself, so the assignment goes straight
// into the pattern.
void DocumentPatternDesign::SetActivePatternVector(bool columnVector, QPoint vector)
{
    CPattern* pattern = Project().patterns.Active();
    if (!pattern)
        return;
    (columnVector ? pattern->nextV : pattern->nextH) = vector;
    Doc().SetModifiedFlag();
}

// Unlike SetCurrentTileTrim(), this does not compare first: an equal gap marks the document as
// modified too.
void DocumentPatternDesign::SetActivePatternGap(int32_t gap)
{
    if (CPattern* pattern = Project().patterns.Active()) {
        pattern->SetGap(gap);
        Doc().SetModifiedFlag();
    }
}

void DocumentPatternDesign::TurnSelectedPatternTiles(float angle)
{
    if (CPattern* pattern = Project().patterns.Active()) {
        pattern->RotateSelected(angle);
        Doc().SetModifiedFlag();
    }
}

void DocumentPatternDesign::ResetPatternTileRotations()
{
    CPattern* pattern = Project().patterns.Active();
    if (!pattern)
        return;
    // The shapes are built after the rotations are reset, as they would otherwise still show the
    // turned tiles.
    pattern->areas.ResetRotation();
    pattern->areas.BuildShapes(pattern->gap);
    Doc().SetModifiedFlag();
}

void DocumentPatternDesign::MoveSelectedPatternTiles(QPoint offset)
{
    if (CPattern* pattern = Project().patterns.Active())
        for (CPatternArea* area : pattern->areas.Selection())
            area->MoveBy(QPoint(0, 0), offset);
}

// Makes count copies of each selected tile, the k-th one k steps away from its source: a tile at x
// 50 with step (100, 0) and count 3 gives copies at 150, 250 and 350. A count below 1 does
// nothing.
void DocumentPatternDesign::CopySelectedPatternTiles(QPoint step, int32_t count)
{
    CPattern* pattern = Project().patterns.Active();
    if (!pattern || count < 1)
        return;
    // Kept in a vector of its own, because the loop appends to the list that the selection comes
    // from.
    const std::vector<CPatternArea*> sources = pattern->areas.Selection();
    std::vector<CPatternArea*> lastCopies;
    for (const CPatternArea* source : sources) {
        for (int32_t k = 1; k <= count; ++k) {
            auto copy = std::make_unique<CPatternArea>(Doc().Roles());
            copy->SetTile(source->Tile(), pattern->gap);
            copy->SetPosition(source->position.x(), source->position.y());
            copy->MoveBy(QPoint(0, 0), step * k);
            // Noted before the copy is moved into the list. Selecting the last copies lets a
            // repeated call continue the row.
            if (k == count)
                lastCopies.push_back(copy.get());
            pattern->areas.Append(std::move(copy));
        }
    }
    pattern->areas.SelectTiles(lastCopies);
}

int32_t DocumentPatternDesign::RemoveActivePatternOutsideTiles()
{
    CPattern* pattern = Project().patterns.Active();
    return pattern ? pattern->RemoveOutsideAreas() : 0;
}

// The active pattern is passed on as a pointer that may be null, so WritePatternXml() decides the
// result for a project without one.
bool DocumentPatternDesign::WriteActivePatternXml(const QString& path)
{
    return Doc().WritePatternXml(path, Project().patterns.Active());
}
