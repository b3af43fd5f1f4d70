// The handlers of numeric input, the snapping and display switches and the
// coordinate stack that are more than one call, and when numeric input
// takes a point (the view's command table names them).
#include "CQuarnView.h"

#include "CommandIds.h"
#include "doc/CQuarnDoc.h"

bool CQuarnView::CanAddVertex() const
{
    const auto flag = [this](int command) { return m_modes.Check(*ViewModeState::FlagOfCommand(command)); };
    return flag(cmd::kRectangleArea) || flag(cmd::kPolygonArea) || flag(cmd::kRectangleOpening)
           || flag(cmd::kPolygonOpening) || m_wallOutlineInput == 1;
}

bool CQuarnView::CanFinishPolygon() const
{
    const auto flag = [this](int command) { return m_modes.Check(*ViewModeState::FlagOfCommand(command)); };
    return flag(cmd::kPolygonArea) || flag(cmd::kPolygonOpening) || m_wallOutlineInput == 1;
}

// The snaps to the pattern's gaps and shift vectors, in pattern design with
// the gap outline shown.
bool CQuarnView::GapSnapsOffered() const
{
    return m_patternDesign && Settings().snap.on && m_showGapOutline;
}

void CQuarnView::OnSnapToEdgeMidpoints()
{
    OnSnapSwitch(&CQuarnSettings::Snap::edgesCentre);
    if (!m_patternDesign)
        m_doc->RebuildMidpoints();
    Redraw();
}

void CQuarnView::OnSnapToIntersections()
{
    OnSnapSwitch(&CQuarnSettings::Snap::hxPoints);
    m_doc->RebuildSnapPoints();
}

void CQuarnView::OnSimplifiedAreas()
{
    OnToggleDisplay(&CQuarnSettings::Display::hidePave);
    if (Settings().display.hidePave)
        WarnNoTransfer();
}

void CQuarnView::OnRedrawScene()
{
    if (Settings().display.color)
        m_doc->RelayAllAreas();
    Redraw();
}

void CQuarnView::OnRemoveCoords()
{
    m_doc->RemoveCoords(m_patternDesign);
}

void CQuarnView::OnSaveCoordsNote()
{
    m_doc->SaveCoordsNote(m_patternDesign);
}
