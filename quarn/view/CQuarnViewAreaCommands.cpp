// The design view's commands on the areas' order and look: to the front, to
// the back (areas, or the pattern's tiles in pattern design), the gap colour
// of the selected areas and the textures switch.
#include "CQuarnView.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "pattern/CPattern.h"
#include "ui/UiServices.h"
#include "ViewCommandsStringIds.h"

// One area, or one tile of the active pattern, is selected.
bool CQuarnView::CanReorder() const
{
    if (!m_patternDesign)
        return Project().tileAreas.hasSelection && !Project().tileAreas.multiSelection;
    const CPattern* pattern = Project().patterns.Active();
    return pattern && !pattern->areas.Selection().empty() && !pattern->areas.IsMultiSelection();
}

void CQuarnView::OnReorder(bool toFront)
{
    if (m_doc->ReorderSelection(toFront, m_patternDesign))
        Redraw();
}

void CQuarnView::OnGapColour()
{
    const CTileAreaList& areas = Project().tileAreas;
    if (!areas.hasSelection || areas.selection.empty() || !areas.selection.back())
        return;
    const std::optional<uint32_t> colour = m_doc->Ui().chooseColour(areas.selection.back()->gapColor);
    if (colour)
        m_doc->SetSelectedGapColour(*colour);
    Redraw();
}

void CQuarnView::OnToggleTextures()
{
    m_doc->ChangeSettings([](CQuarnSettings& settings) { settings.display.color = !settings.display.color; });
    if (!Settings().display.color && m_doc->IsHostMacroMode())
        m_doc->Ui().messageBox(kStrNoTransferWithoutTextures, platform::MessageIcon::Information);
    m_doc->RelayAllAreas();
    Redraw();
}
