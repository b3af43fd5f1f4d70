// The commands of numeric input, move and copy, area properties, the
// snapping and display switches, the coordinate stack and the margins, with
// their update rules. A command without a rule here is always enabled.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"

bool CQuarnView::OnEditingCommand(int commandId)
{
    if (!m_doc)
        return false;
    const CQuarnSettings& settings = Settings();
    switch (commandId) {
    case cmd::kAddVertex: OnAddVertex(); break;
    case cmd::kFinishPolygon: OnFinishPolygon(); break;
    case cmd::kApplyNumeric: OnApplyNumeric(); break;
    case cmd::kNumericMove: OnNumericMove(); break;
    case cmd::kNumericCopy: OnNumericCopy(); break;
    case cmd::kDynamicMove: OnDynamicMove(); break;
    case cmd::kDynamicCopy: OnDynamicCopy(); break;
    case cmd::kAreaProperties: OnAreaProperties(); break;
    case cmd::kWallProperties: OnWallProperties(); break;
    case cmd::kSnapToVertices: OnSnapSwitch(&CQuarnSettings::Snap::vertices); break;
    case cmd::kSnapToEdges: OnSnapSwitch(&CQuarnSettings::Snap::edges); break;
    case cmd::kSnapToGapVertices: OnSnapSwitch(&CQuarnSettings::Snap::gapVertices); break;
    case cmd::kSnapToGapEdges: OnSnapSwitch(&CQuarnSettings::Snap::gapEdges); break;
    case cmd::kSnapToShiftVectors: OnSnapSwitch(&CQuarnSettings::Snap::pattVpoints); break;
    case cmd::kSnapToEdgeMidpoints:
        OnSnapSwitch(&CQuarnSettings::Snap::edgesCentre);
        if (!m_patternDesign)
            m_doc->RebuildMidpoints();
        Redraw();
        break;
    case cmd::kSnapToIntersections:
        OnSnapSwitch(&CQuarnSettings::Snap::hxPoints);
        m_doc->RebuildSnapPoints();
        break;
    case cmd::kShowGapOutline: OnShowGapOutline(); break;
    case cmd::kSimplifiedAreas:
        OnToggleDisplay(&CQuarnSettings::Display::hidePave);
        if (settings.display.hidePave)
            WarnNoTransfer();
        break;
    case cmd::kTextureOnSelectedOnly: OnTextureOnSelectedOnly(); break;
    case cmd::kAreaDimensions: OnToggleDisplay(&CQuarnSettings::Display::areaDims); break;
    case cmd::kRedrawScene:
        if (settings.display.color)
            m_doc->RelayAllAreas();
        Redraw();
        break;
    case cmd::kRedrawSelectedAreas: OnRedrawSelectedAreas(); break;
    case cmd::kScaleOneToOne: OnScaleOneToOne(); break;
    case cmd::kCatalogueLeft: PlaceTilePanel(-1); break;
    case cmd::kCatalogueRight: PlaceTilePanel(1); break;
    case cmd::kStoreNextCoords: m_storeCoords = !m_storeCoords; break;
    case cmd::kUseCoords: m_doc->UseCoordsInInput(m_patternDesign); break;
    case cmd::kRemoveCoords:
        m_doc->SetModifiedFlag();
        m_doc->RemoveCoords(m_patternDesign);
        break;
    case cmd::kSaveCoordsNote:
        m_doc->SetModifiedFlag();
        m_doc->SaveCoordsNote(m_patternDesign);
        break;
    case cmd::kSetMargins: OnSetMargins(); break;
    default: return false;
    }
    return true;
}

bool CQuarnView::UpdateEditingCommand(int commandId, CommandState& state) const
{
    if (!m_doc)
        return false;
    const CQuarnSettings& settings = Settings();
    const bool snapOn = settings.snap.on;
    const bool gapSnapsOffered = m_patternDesign && snapOn && m_showGapOutline;
    const auto flag = [this](int command) { return m_modes.Check(*ViewModeState::FlagOfCommand(command)); };
    const auto toggle = [&state](bool enabled, bool checked) { state = {enabled, checked, true}; };
    switch (commandId) {
    case cmd::kAddVertex:
        state.enabled = flag(cmd::kRectangleArea) || flag(cmd::kPolygonArea) || flag(cmd::kRectangleOpening)
                        || flag(cmd::kPolygonOpening) || m_wallOutlineInput == 1;
        break;
    case cmd::kFinishPolygon:
        state.enabled = flag(cmd::kPolygonArea) || flag(cmd::kPolygonOpening) || m_wallOutlineInput == 1;
        break;
    case cmd::kApplyNumeric: state.enabled = CanApplyNumeric(); break;
    case cmd::kDynamicMove:
        toggle(!m_modes.Check(ViewModeState::kShapeFlag), m_modes.Check(ViewModeState::kDynamicMoveFlag));
        break;
    case cmd::kDynamicCopy:
        toggle(!m_modes.Check(ViewModeState::kShapeFlag), m_modes.Check(ViewModeState::kDynamicCopyFlag));
        break;
    case cmd::kSnapToVertices: toggle(snapOn, settings.snap.vertices); break;
    case cmd::kSnapToEdges: toggle(snapOn, settings.snap.edges); break;
    case cmd::kSnapToEdgeMidpoints: toggle(snapOn, settings.snap.edgesCentre); break;
    case cmd::kSnapToIntersections: toggle(snapOn && settings.display.helpLines, settings.snap.hxPoints); break;
    case cmd::kSnapToGapVertices: toggle(gapSnapsOffered, settings.snap.gapVertices); break;
    case cmd::kSnapToGapEdges: toggle(gapSnapsOffered, settings.snap.gapEdges); break;
    case cmd::kSnapToShiftVectors: toggle(gapSnapsOffered, settings.snap.pattVpoints); break;
    case cmd::kShowGapOutline: toggle(m_patternDesign, m_showGapOutline); break;
    case cmd::kSimplifiedAreas: toggle(!m_patternDesign, settings.display.hidePave); break;
    case cmd::kTextureOnSelectedOnly: toggle(!m_patternDesign, settings.display.activePaveOnly); break;
    case cmd::kAreaDimensions: toggle(true, settings.display.areaDims); break;
    case cmd::kStoreNextCoords: toggle(true, m_storeCoords); break;
    case cmd::kCoordList:
    case cmd::kUseCoords:
    case cmd::kRemoveCoords:
    case cmd::kCoordNote:
    case cmd::kSaveCoordsNote: state.enabled = CurrentStackHasPoints(); break;
    case cmd::kNumericMove:
    case cmd::kNumericCopy:
    case cmd::kAreaProperties: state.enabled = Project().tileAreas.hasSelection; break;
    case cmd::kRedrawScene:
    case cmd::kRedrawSelectedAreas:
    case cmd::kScaleOneToOne:
    case cmd::kCatalogueLeft:
    case cmd::kCatalogueRight:
    case cmd::kSetMargins:
    case cmd::kQuickMarginX:
    case cmd::kQuickMarginY:
    case cmd::kNumericX:
    case cmd::kNumericY:
    case cmd::kNumericAngle:
    case cmd::kNumericLength: state.enabled = true; break;
    default: return false;
    }
    return true;
}
