// The design view's commands that find a used tile in the catalogue bars,
// import the tile areas of another project (at their places or put down
// with the mouse), reload the tile textures and assign areas to a host
// element's surface by hand.
#include "CQuarnView.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentImport.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/IPatternBar.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"
#include "ui/UiServices.h"
#include "DatabasesStringIds.h"

namespace {

// The catalogue lookup's results and their messages.
uint32_t SearchMessage(int32_t result)
{
    switch (result) {
    case DocumentCatalogue::kSearchBrandNotFound:
        return 106;
    case DocumentCatalogue::kSearchFamilyNotFound:
        return 107;
    case DocumentCatalogue::kSearchSeriesNotFound:
        return 108;
    case DocumentCatalogue::kSearchTileNotFound:
        return 109;
    default:
        return 0;
    }
}

} // namespace

void CQuarnView::FindInCatalogue(int32_t databaseNumber, const CatalogueTileKey& key, const QString& brand,
                                 const QString& family, const QString& serie)
{
    // The database box lists the open databases in slot order: the tile's
    // slot is looked up by its position there, which differs from the slot
    // once a database before it was removed.
    int32_t position = 0;
    if (m_doc->TileDatabases().Database(databaseNumber)) {
        for (int32_t slot = 1; slot <= databaseNumber; ++slot)
            position += m_doc->TileDatabases().Database(slot) ? 1 : 0;
    }
    const int32_t result = m_doc->Catalogue().FindTileInCatalogue(position, key, brand, family, serie);
    if (const uint32_t message = SearchMessage(result))
        m_doc->Ui().messageBox(message, platform::MessageIcon::Exclamation);
}

// The next click on the plan assigns the selected areas.
void CQuarnView::OnAssignToHostSurface()
{
    m_modes.returnMode = m_modes.editMode;
    m_modes.editMode = EDIT_ASSIGN_HOST;
}

void CQuarnView::OnFindAreaTile()
{
    const std::optional<CatalogueTileChoice> chosen = m_dialogs.findAreaTile ? m_dialogs.findAreaTile() : std::nullopt;
    if (!chosen)
        return;
    const CatalogueTileKey key{chosen->name, chosen->supplyNumber, uint32_t(std::max(chosen->width, 0)),
                               uint32_t(std::max(chosen->height, 0))};
    FindInCatalogue(chosen->databaseNumber, key, chosen->brand, chosen->family, chosen->serie);
}

void CQuarnView::OnFindPatternTile()
{
    const CPattern* pattern = Project().patterns.Active();
    const CPatternArea* current = pattern ? pattern->areas.Current() : nullptr;
    if (!current)
        return;
    const CAreaTile& tile = current->Tile();
    const CatalogueTileKey key{tile.title, tile.supplyNumber, uint32_t(std::max(0.0f, tile.width)),
                               uint32_t(std::max(0.0f, tile.height))};
    FindInCatalogue(tile.databaseNumber, key, tile.brand, tile.family, tile.serie);
}

void CQuarnView::OnImportAreas()
{
    const std::optional<ImportAreasChoice> chosen = m_dialogs.importAreas ? m_dialogs.importAreas() : std::nullopt;
    if (!chosen)
        return;
    if (!chosen->placeWithMouse) {
        if (!m_doc->Import().ImportAreas(chosen->sourcePath, chosen->deleteAreas, QPoint(), QPoint()))
            m_doc->Ui().messageBox(kStrImportFailed, platform::MessageIcon::Exclamation);
        Redraw();
        return;
    }
    ClearImportedAreas();
    DocumentImport::ImportedOutlines imported;
    if (!m_doc->Import().ImportAreaGeometry(chosen->sourcePath, imported)) {
        m_doc->Ui().messageBox(kStrImportFailed, platform::MessageIcon::Exclamation);
        return;
    }
    // The existing areas go only when the outlines are put down.
    m_importSourcePath = chosen->sourcePath;
    m_importDeletesAreas = chosen->deleteAreas;
    m_importedOutlines = std::move(imported.outlines);
    m_importReference = QPoint(imported.left, imported.bottom);
    Redraw();
    m_modes.editMode = EDIT_PLACE_IMPORTED;
    viewport()->setMouseTracking(true);
    ShowImportedAreasAt(m_importReference);
}

void CQuarnView::PlaceImportedAreas(QPoint click)
{
    const QString path = m_importSourcePath;
    const bool deleteAreas = m_importDeletesAreas;
    const QPoint reference = m_importReference;
    ClearImportedAreas();
    if (!m_doc || !m_doc->Import().ImportAreas(path, deleteAreas, reference, click)) {
        if (m_doc)
            m_doc->Ui().messageBox(kStrImportFailed, platform::MessageIcon::Exclamation);
    }
    OnSelectArea();
    Redraw();
}

void CQuarnView::ClearImportedAreas()
{
    m_importedOutlines.clear();
    m_importSourcePath.clear();
    m_importDeletesAreas = false;
    HideOverlay(OverlaySlot::RubberBand);
}

void CQuarnView::ShowImportedAreasAt(QPoint point)
{
    const QPoint offset = point - m_importReference;
    std::vector<OverlayFigure> figures;
    for (const std::vector<QPoint>& outline : m_importedOutlines) {
        std::vector<QPoint> moved;
        for (const QPoint& vertex : outline)
            moved.push_back(vertex + offset);
        figures.push_back(OverlayFigure::Outline(std::move(moved), true, OverlayFigure::Stroke::Dashed));
    }
    ShowOverlay(OverlaySlot::RubberBand, std::move(figures));
}

void CQuarnView::OnReloadTextures()
{
    m_doc->ReloadTextures();
    Redraw();
}

void CQuarnView::OnCancelHostAssignment() { m_doc->CancelSelectionWallAssignment(); }

bool CQuarnView::HasManualAssignment() const
{
    if (!m_doc)
        return false;
    for (const CTileArea* area : Project().tileAreas.selection)
        if (area->isUserWallId)
            return true;
    return false;
}
