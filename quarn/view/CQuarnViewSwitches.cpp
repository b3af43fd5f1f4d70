// The snapping switches beside the master switch, the pattern gap outline,
// and the display switches and redraws of the design view. The switches
// live in the settings for the run; nothing is written to the ini file.
#include "CQuarnView.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "ui/UiServices.h"

namespace {

// "Upozornění: Přenos do Domalu v tomto módu není možný. ..."
constexpr uint32_t kNoTransferInThisMode = 70;

} // namespace

void CQuarnView::OnSnapSwitch(bool& snapSwitch)
{
    snapSwitch = !snapSwitch;
    EraseSnapMarker();
}

void CQuarnView::OnShowGapOutline()
{
    m_showGapOutline = !m_showGapOutline;
    if (!m_showGapOutline) {
        // These snaps need the outline; showing it again leaves them off.
        CQuarnSettings::Snap& snap = m_doc->Settings().snap;
        snap.gapVertices = snap.gapEdges = snap.pattVpoints = false;
    }
    Redraw();
}

void CQuarnView::WarnNoTransfer()
{
    if (m_doc->IsHostMacroMode())
        m_doc->Ui().messageBox(kNoTransferInThisMode, platform::MessageIcon::Information);
}

void CQuarnView::OnToggleDisplay(bool& displaySwitch)
{
    displaySwitch = !displaySwitch;
    Redraw();
}

void CQuarnView::OnTextureOnSelectedOnly()
{
    bool& selectedOnly = m_doc->Settings().display.activePaveOnly;
    selectedOnly = !selectedOnly;
    if (selectedOnly) {
        WarnNoTransfer();
        m_doc->Project().tileAreas.RelayPicked();
    } else {
        m_doc->Project().tileAreas.RelayAll();
    }
    Redraw();
}

void CQuarnView::OnRedrawSelectedAreas()
{
    if (m_doc->Settings().display.color) {
        for (CTileArea* area : m_doc->Project().tileAreas.selection)
            area->LayTiles(nullptr);
    }
    Redraw();
}

void CQuarnView::OnScaleOneToOne()
{
    m_transform.zoomedIn = true;
    if (m_patternDesign)
        SetWorkspaceSize(m_doc->Project().patternWorkspaceWidth, m_doc->Project().patternWorkspaceHeight);
    else
        SetWorkspaceSize(m_doc->Project().workspaceWidth, m_doc->Project().workspaceHeight);
    m_doc->UpdateRasterStep();
    m_doc->UpdateSnapThreshold();
}

void CQuarnView::CreateDrawingObjects(bool resetColors)
{
    if (!m_doc)
        return;
    CQuarnSettings::Colors& colors = m_doc->Settings().colors;
    if (resetColors) {
        const COLORREF hlineAuto = colors.hlineAuto;
        colors = CQuarnSettings::Colors{};
        colors.hlineAuto = hlineAuto;
    }
    const int pickWidth = m_drawing.pickPen.width();
    m_drawing = ViewDrawingObjects(colors);
    m_drawing.pickPen.setWidth(pickWidth);
    Redraw();
}
