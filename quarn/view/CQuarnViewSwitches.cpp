// The snapping switches beside the master switch, the pattern gap outline,
// and the display switches and redraws of the design view. The switches
// live in the settings for the run; nothing is written to the ini file.
#include "CQuarnView.h"

#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "ui/UiServices.h"
#include "ViewCommandsStringIds.h"

namespace {

// "Upozornění: Přenos do Domalu v tomto módu není možný. ..."

} // namespace

void CQuarnView::OnSnapSwitch(bool CQuarnSettings::Snap::*snapSwitch)
{
    m_doc->ChangeSettings([snapSwitch](CQuarnSettings& settings) {
        settings.snap.*snapSwitch = !(settings.snap.*snapSwitch);
    });
    EraseSnapMarker();
}

void CQuarnView::OnShowGapOutline()
{
    m_showGapOutline = !m_showGapOutline;
    if (!m_showGapOutline) {
        // These snaps need the outline; showing it again leaves them off.
        m_doc->ChangeSettings([](CQuarnSettings& settings) {
            settings.snap.gapVertices = settings.snap.gapEdges = settings.snap.pattVpoints = false;
        });
    }
    Redraw();
}

void CQuarnView::WarnNoTransfer()
{
    if (m_doc->IsHostMacroMode())
        m_doc->Ui().messageBox(kStrNoTransferWithoutTextures, platform::MessageIcon::Information);
}

void CQuarnView::OnToggleDisplay(bool CQuarnSettings::Display::*displaySwitch)
{
    m_doc->ChangeSettings([displaySwitch](CQuarnSettings& settings) {
        settings.display.*displaySwitch = !(settings.display.*displaySwitch);
    });
    Redraw();
}

void CQuarnView::OnTextureOnSelectedOnly()
{
    m_doc->ChangeSettings([](CQuarnSettings& settings) {
        settings.display.activePaveOnly = !settings.display.activePaveOnly;
    });
    if (Settings().display.activePaveOnly) {
        WarnNoTransfer();
        m_doc->RelayPickedAreas();
    } else {
        m_doc->RelayAllAreas();
    }
    Redraw();
}

void CQuarnView::OnRedrawSelectedAreas()
{
    if (Settings().display.color)
        m_doc->RelaySelectedAreas();
    Redraw();
}

void CQuarnView::OnScaleOneToOne()
{
    m_transform.zoomedIn = true;
    if (m_patternDesign)
        SetWorkspaceSize(Project().patternWorkspaceWidth, Project().patternWorkspaceHeight);
    else
        SetWorkspaceSize(Project().workspaceWidth, Project().workspaceHeight);
    m_doc->PatternDesign().UpdateRasterStep();
    m_doc->UpdateSnapThreshold();
}

void CQuarnView::CreateDrawingObjects(bool resetColors)
{
    if (!m_doc)
        return;
    if (resetColors) {
        m_doc->ChangeSettings([](CQuarnSettings& settings) {
            const COLORREF hlineAuto = settings.colors.hlineAuto;
            settings.colors = CQuarnSettings::Colors{};
            settings.colors.hlineAuto = hlineAuto;
        });
    }
    const int pickWidth = m_drawing.pickPen.width();
    m_drawing = ViewDrawingObjects(Settings().colors);
    m_drawing.pickPen.setWidth(pickWidth);
    Redraw();
}
