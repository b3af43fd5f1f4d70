// The design view's commands: for each command id what it does and when its
// button is enabled or checked. The handlers' bodies are in the view's files
// named after their concern. Without a document most commands decline, and
// the frame and the application are asked next.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "pattern/CPattern.h"

#include <functional>
#include <utility>

namespace {

using View = CQuarnView;
using Table = CommandTable<View>;
using Snap = CQuarnSettings::Snap;
using Display = CQuarnSettings::Display;

// A handler that always takes its command.
template <typename Body>
Table::Run Always(Body body)
{
    // std::invoke lets the body be a pointer to a member function or a lambda taking the view, and
    // the closure keeps its own copy of it. Nothing here tests m_doc, so a body that needs a
    // document has to make that test itself, as the zoom-all entry does.
    return [body](View& view) {
        std::invoke(body, view);
        return true;
    };
}

// A switch's state: enabled, checked.
using SwitchState = std::pair<bool, bool>;

} // namespace

// The list is turned into a table on the first call, and that one table then serves whichever view
// asks. This is why handlers and rules receive the view as a parameter: an entry that captured one
// view, or a value read from it, would go on using that view or stale value for all later callers.
const CommandTable<CQuarnView>& CQuarnView::Commands()
{
    // The language runs this initialisation once, even if two threads arrive together.
    // CommandEntries must not call Commands itself, because re-entering the initialisation of a
    // static is undefined.
    static const Table table = CheckedCommandTable<View>(CommandEntries());
    return table;
}

// OnSettings also calls this directly with cmd::kZoomAll, so a command started from code takes the
// same way through the table as one from a button.
bool CQuarnView::OnCommand(int commandId)
{
    return Commands().OnCommand(*this, commandId);
}

// The rules see the view as const and work out the state from its present flags, settings and
// project at each query. A handler that changes one of these therefore has no button to update
// itself.
bool CQuarnView::OnUpdateCommand(int commandId, CommandState& state)
{
    return Commands().OnUpdateCommand(*this, commandId, state);
}

// Builds the list in three steps: small factories that wrap a body or a predicate into the table's
// Run and Update types, the fixed entries made with them, and two loops for the mode commands and
// the tile rotations. An entry is the command id, the handler and the state rule, in that order.
// Choosing the factory decides what happens without a document, so a new entry should pick it with
// care.
std::vector<CommandTable<CQuarnView>::Entry> CQuarnView::CommandEntries()
{
    // The handlers and rules below that need a document decline without one.
    const auto withDocument = [](auto body) -> Table::Run {
        return [body](View& view) {
            // False declines the command before the body is touched, so bodies wrapped here may
            // use m_doc, Project() and Settings() without a test of their own. Once the body has
            // run the command counts as taken, even if the body returned early, as OnGapColour
            // does when nothing is selected.
            if (!view.m_doc)
                return false;
            std::invoke(body, view);
            return true;
        };
    };
    // For plain buttons and fields. The predicate may be a lambda or a pointer to a const member
    // function, and it runs after the document test, so it can read the project freely. Just the
    // enabled member is written; the rest of the state stays as the caller passed it in, and
    // without a document the whole state does.
    const auto enabledIf = [](auto predicate) -> Table::Update {
        return [predicate](const View& view, CommandState& state) {
            if (!view.m_doc)
                return false;
            state.enabled = std::invoke(predicate, view);
            return true;
        };
    };
    // Still tied to a document: a command with this rule is enabled whenever one is present, and
    // declines when there is none.
    const Table::Update enabled = enabledIf([](const View&) { return true; });
    // For buttons that also show a check mark. The rule returns both values at once as a
    // SwitchState, and they are independent: a button can be disabled and still be checked, which
    // the snap switches below use to show a stored setting that has no effect at the moment.
    const auto switchOf = [](auto rule) -> Table::Update {
        return [rule](const View& view, CommandState& state) {
            if (!view.m_doc)
                return false;
            const SwitchState on = rule(view);
            // The pair's first value becomes enabled and the second checked. The whole state is
            // overwritten, unlike in enabledIf.
            state = {on.first, on.second, true};
            return true;
        };
    };
    // A switch of the view's own that needs no document.
    const auto viewSwitch = [](bool View::*flag) -> Table::Update {
        // The flag is a pointer to member, not a value, so it is read from the view being asked at
        // query time and the check mark follows each change.
        return [flag](const View& view, CommandState& state) {
            state = {true, view.*flag, true};
            return true;
        };
    };
    const auto activate = [](bool View::*flag, int fieldId) {
        // Pairs a view flag with the id of the input field it belongs to: kActivateX, for example,
        // passes m_inputXActive and cmd::kNumericX. The member is looked up in the view on each
        // call. Made with Always, these commands are taken without a document too.
        return Always([flag, fieldId](View& view) { view.ActivateField(view.*flag, fieldId); });
    };
    // Binds one member of the snap settings to OnSnapSwitch, so that the simple snap commands
    // share one handler. withDocument is captured by value because it is a local closure used
    // inside another one.
    const auto snapSwitch = [withDocument](bool Snap::*snap) {
        return withDocument([snap](View& view) { view.OnSnapSwitch(snap); });
    };
    // The check mark shows whether the given mode flag is set in m_modes. There is no document
    // test here and the command is not declined, so an isEnabled rule passed in must cope with a
    // null m_doc.
    const auto flagState = [](int flag, auto isEnabled) -> Table::Update {
        return [flag, isEnabled](const View& view, CommandState& state) {
            state = {isEnabled(view), view.m_modes.Check(flag), true};
            return true;
        };
    };
    // This is a bare predicate, whereas the four names after it are finished Update rules. It
    // reads the project, so it has to go through enabledIf, which tests for the document first;
    // used directly in flagState it would run without that test.
    const auto hasSelection = [](const View& view) { return view.Project().tileAreas.hasSelection; };
    const auto stackHasPoints = enabledIf(&View::CurrentStackHasPoints);
    const auto patternDesign = enabledIf([](const View& view) { return view.m_patternDesign; });
    const auto withPattern = enabledIf([](const View& view) { return view.DesignedPattern() != nullptr; });
    // Stricter than withPattern: saving, exporting and the vector information ask for a complete
    // pattern, while renaming, deleting and the gap need just a pattern to be there.
    const auto completePattern = enabledIf(&View::IsDesignedPatternComplete);
    // Tests m_doc itself because flagState does not. Without a document, dynamic move and copy are
    // therefore shown disabled, whereas selecting and the zoom window stay enabled.
    const auto notShapeEditing = [](const View& view) {
        return view.m_doc && !view.m_modes.Check(ViewModeState::kShapeFlag);
    };

    // An entry with {} in place of the handler is an input field or box: it has a state to show
    // but nothing to run from here. Where several ids share a handler, as kNumericMove and
    // kMovePatternTiles share OnNumericMove, their state rules can still differ.
    std::vector<Table::Entry> entries = {
        // The edit modes that are not switched by ViewModeState's list.
        {cmd::kSelectArea, Always(&View::OnSelectArea),
         flagState(ViewModeState::kSelectFlag, [](const View&) { return true; })},
        {cmd::kZoomWindow, Always(&View::OnZoomWindow),
         flagState(ViewModeState::kZoomWindowFlag, [](const View&) { return true; })},
        {cmd::kDynamicMove, Always([](View& view) { view.OnDynamicCommand(view.m_modes.ChooseDynamicMove()); }),
         flagState(ViewModeState::kDynamicMoveFlag, notShapeEditing)},
        {cmd::kDynamicCopy, Always([](View& view) { view.OnDynamicCommand(view.m_modes.ChooseDynamicCopy()); }),
         flagState(ViewModeState::kDynamicCopyFlag, notShapeEditing)},
        {cmd::kWallOutlineCurve, Always([](View& view) { view.OnSegmentKind(1); }),
         flagState(ViewModeState::kCurveSegmentFlag, [](const View& view) { return view.m_wallOutlineInput == 1; })},
        {cmd::kWallOutlineArc, Always([](View& view) { view.OnSegmentKind(2); }),
         flagState(ViewModeState::kArcSegmentFlag, [](const View& view) { return view.m_wallOutlineInput == 1; })},

        // The whole wall, objects and the host.
        {cmd::kZoomAll, Always([](View& view) {
             // The test sits inside the body instead of using withDocument, so without a document
             // the command is still taken and simply does nothing, rather than being passed on.
             if (view.m_doc)
                 view.OnZoomToWall();
         }),
         [](const View&, CommandState& state) {
             // Written out because the shared enabled rule would decline without a document; this
             // button stays enabled in that case as well.
             state.enabled = true;
             return true;
         }},
        {cmd::kDeleteObject, withDocument(&View::OnDeleteObject),
         enabledIf([](const View& view) {
             // The shape flag matters just outside pattern design. With m_patternDesign false and
             // the flag set, the bracket is false and the button is disabled even if
             // CanDeleteObject is true; with m_patternDesign true the flag is not looked at.
             return view.CanDeleteObject()
                    && (view.m_patternDesign || !view.m_modes.Check(ViewModeState::kShapeFlag));
         })},
        {cmd::kTransferToDomal, withDocument([](View& view) { view.m_doc->OnTransferToDomal(); }),
         enabledIf([](const View& view) { return view.m_doc->CanTransferToDomal(); })},

        // Numeric input, move and copy, properties.
        {cmd::kAddVertex, withDocument(&View::OnAddVertex), enabledIf(&View::CanAddVertex)},
        {cmd::kFinishPolygon, withDocument(&View::OnFinishPolygon), enabledIf(&View::CanFinishPolygon)},
        {cmd::kApplyNumeric, withDocument(&View::OnApplyNumeric), enabledIf(&View::CanApplyNumeric)},
        {cmd::kNumericMove, withDocument(&View::OnNumericMove), enabledIf(hasSelection)},
        {cmd::kNumericCopy, withDocument(&View::OnNumericCopy), enabledIf(hasSelection)},
        {cmd::kAreaProperties, withDocument(&View::OnAreaProperties), enabledIf(hasSelection)},
        // Without a wall the dialog sets the default wall colour.
        {cmd::kWallProperties, withDocument(&View::OnWallProperties), enabled},
        {cmd::kNumericX, {}, enabled},
        {cmd::kNumericY, {}, enabled},
        {cmd::kNumericAngle, {}, enabled},
        {cmd::kNumericLength, {}, enabled},

        // Input switches of the view's own.
        {cmd::kToggleRelative, Always([](View& view) { view.m_absoluteInput = !view.m_absoluteInput; }),
         viewSwitch(&View::m_absoluteInput)},
        {cmd::kActivateX, activate(&View::m_inputXActive, cmd::kNumericX), viewSwitch(&View::m_inputXActive)},
        {cmd::kActivateY, activate(&View::m_inputYActive, cmd::kNumericY), viewSwitch(&View::m_inputYActive)},
        {cmd::kActivateAngle, activate(&View::m_inputAngleActive, cmd::kNumericAngle),
         viewSwitch(&View::m_inputAngleActive)},
        {cmd::kActivateLength, activate(&View::m_inputLengthActive, cmd::kNumericLength),
         viewSwitch(&View::m_inputLengthActive)},

        // Snapping.
        {cmd::kToggleSnap, withDocument(&View::OnToggleSnap),
         switchOf([](const View& view) { return SwitchState(true, view.Settings().snap.on); })},
        {cmd::kSnapToRaster, snapSwitch(&Snap::grid), switchOf([](const View& view) {
             // Snapping to the raster is offered while snapping is on and the raster is displayed.
             // The check mark shows the stored choice regardless: with snap.on false and snap.grid
             // true the button is disabled but checked, so the user sees what applies again once
             // snapping is switched on.
             const CQuarnSettings& settings = view.Settings();
             return SwitchState(settings.snap.on && settings.display.grid, settings.snap.grid);
         })},
        {cmd::kSnapToHelperLines, snapSwitch(&Snap::hlines), switchOf([](const View& view) {
             // The same rule as for the raster, with the display of the helper lines as the second
             // condition.
             const CQuarnSettings& settings = view.Settings();
             return SwitchState(settings.snap.on && settings.display.helpLines, settings.snap.hlines);
         })},
        {cmd::kSnapToVertices, snapSwitch(&Snap::vertices), switchOf([](const View& view) {
             return SwitchState(view.Settings().snap.on, view.Settings().snap.vertices);
         })},
        {cmd::kSnapToEdges, snapSwitch(&Snap::edges), switchOf([](const View& view) {
             return SwitchState(view.Settings().snap.on, view.Settings().snap.edges);
         })},
        {cmd::kSnapToEdgeMidpoints, withDocument(&View::OnSnapToEdgeMidpoints), switchOf([](const View& view) {
             // Depends on the main snap switch alone; snap.edges being off does not disable the
             // midpoints.
             return SwitchState(view.Settings().snap.on, view.Settings().snap.edgesCentre);
         })},
        {cmd::kSnapToIntersections, withDocument(&View::OnSnapToIntersections), switchOf([](const View& view) {
             // Tied to the helper lines being displayed, not to snapping to them: with snap.on and
             // display.helpLines true and snap.hlines false, this button is still enabled.
             const CQuarnSettings& settings = view.Settings();
             return SwitchState(settings.snap.on && settings.display.helpLines, settings.snap.hxPoints);
         })},
        {cmd::kSnapToGapVertices, snapSwitch(&Snap::gapVertices), switchOf([](const View& view) {
             // The three gap and shift vector snaps share GapSnapsOffered as their condition, so a
             // change to it affects them together.
             return SwitchState(view.GapSnapsOffered(), view.Settings().snap.gapVertices);
         })},
        {cmd::kSnapToGapEdges, snapSwitch(&Snap::gapEdges), switchOf([](const View& view) {
             return SwitchState(view.GapSnapsOffered(), view.Settings().snap.gapEdges);
         })},
        {cmd::kSnapToShiftVectors, snapSwitch(&Snap::pattVpoints), switchOf([](const View& view) {
             return SwitchState(view.GapSnapsOffered(), view.Settings().snap.pattVpoints);
         })},

        // Display switches and redrawing.
        {cmd::kToggleRaster, withDocument([](View& view) { view.OnToggleDisplay(&Display::grid); }),
         switchOf([](const View& view) { return SwitchState(true, view.Settings().display.grid); })},
        {cmd::kToggleHelperLines, withDocument(&View::OnToggleHelperLines),
         switchOf([](const View& view) { return SwitchState(true, view.Settings().display.helpLines); })},
        {cmd::kShowGapOutline, withDocument(&View::OnShowGapOutline),
         switchOf([](const View& view) { return SwitchState(view.m_patternDesign, view.m_showGapOutline); })},
        {cmd::kSimplifiedAreas, withDocument(&View::OnSimplifiedAreas), switchOf([](const View& view) {
             // Disabled in pattern design, but the check mark keeps showing the stored setting
             // there, since entering pattern design does not alter what this rule reads.
             return SwitchState(!view.m_patternDesign, view.Settings().display.hidePave);
         })},
        {cmd::kTextureOnSelectedOnly, withDocument(&View::OnTextureOnSelectedOnly), switchOf([](const View& view) {
             return SwitchState(!view.m_patternDesign, view.Settings().display.activePaveOnly);
         })},
        {cmd::kAreaDimensions, withDocument([](View& view) { view.OnToggleDisplay(&Display::areaDims); }),
         switchOf([](const View& view) { return SwitchState(true, view.Settings().display.areaDims); })},
        {cmd::kToggleTextures, withDocument(&View::OnToggleTextures), switchOf([](const View& view) {
             // OnToggleTextures flips this same setting and then relays the areas, so the check
             // mark follows from the setting without further work.
             return SwitchState(!view.m_patternDesign, view.Settings().display.color);
         })},
        {cmd::kRedrawScene, withDocument(&View::OnRedrawScene), enabled},
        {cmd::kRedrawSelectedAreas, withDocument(&View::OnRedrawSelectedAreas), enabled},
        {cmd::kScaleOneToOne, withDocument(&View::OnScaleOneToOne), enabled},

        // The tile panel, the bars and the dialogs.
        {cmd::kCatalogueLeft, withDocument([](View& view) { view.PlaceTilePanel(-1); }), enabled},
        {cmd::kCatalogueRight, withDocument([](View& view) { view.PlaceTilePanel(1); }), enabled},
        {cmd::kTilePanel, withDocument(&View::OnTilePanel),
         switchOf([](const View& view) { return SwitchState(true, view.Settings().display.tileList); })},
        // Without a document the frame shows and hides these two bars.
        {cmd::kDatabaseBar, withDocument(&View::OnDatabaseBar),
         switchOf([](const View& view) { return SwitchState(true, view.ViewState().databaseBarShown); })},
        {cmd::kQuickBar, withDocument(&View::OnQuickBar),
         switchOf([](const View& view) { return SwitchState(true, view.ViewState().quickBarShown); })},
        {cmd::kDatabaseManager, withDocument(&View::OnDatabaseManager),
         enabledIf([](const View& view) { return bool(view.m_dialogs.projectDatabases); })},
        {cmd::kSettings, withDocument(&View::OnSettings),
         enabledIf([](const View& view) { return bool(view.m_dialogs.settings); })},

        // The catalogue boxes: a family is offered once a brand is chosen, a
        // series once a family is (the boxes' first entries stand for all).
        {cmd::kDatabaseCombo, withDocument([](View& view) { view.m_doc->Catalogue().OnDatabaseSelected(); }),
         enabledIf([](const View& view) { return view.Databases().openCount > 0; })},
        {cmd::kBrandCombo, withDocument([](View& view) { view.m_doc->Catalogue().OnBrandSelected(); }),
         enabledIf([](const View& view) { return view.Databases().openCount > 0; })},
        {cmd::kProgramCombo, withDocument([](View& view) { view.m_doc->Catalogue().OnFamilySelected(); }),
         enabledIf([](const View& view) { return view.Catalogue().Bar().brand.index > 0; })},
        {cmd::kSeriesCombo, withDocument([](View& view) { view.m_doc->Catalogue().OnSeriesSelected(); }),
         enabledIf([](const View& view) { return view.Catalogue().Bar().family.index > 0; })},

        // The coordinate stack and the margins.
        {cmd::kStoreNextCoords, withDocument([](View& view) { view.m_storeCoords = !view.m_storeCoords; }),
         switchOf([](const View& view) { return SwitchState(true, view.m_storeCoords); })},
        {cmd::kUseCoords, withDocument([](View& view) { view.m_doc->UseCoordsInInput(view.m_patternDesign); }),
         stackHasPoints},
        {cmd::kRemoveCoords, withDocument(&View::OnRemoveCoords), stackHasPoints},
        {cmd::kSaveCoordsNote, withDocument(&View::OnSaveCoordsNote), stackHasPoints},
        {cmd::kCoordList, {}, stackHasPoints},
        {cmd::kCoordNote, {}, stackHasPoints},
        {cmd::kSetMargins, withDocument(&View::OnSetMargins), enabled},
        {cmd::kQuickMarginX, {}, enabled},
        {cmd::kQuickMarginY, {}, enabled},

        // The areas' order and gap colour.
        {cmd::kBringToFront, withDocument([](View& view) { view.OnReorder(true); }), enabledIf(&View::CanReorder)},
        {cmd::kSendToBack, withDocument([](View& view) { view.OnReorder(false); }), enabledIf(&View::CanReorder)},
        {cmd::kGapColour, withDocument(&View::OnGapColour), enabledIf([](const View& view) {
             // Unlike deleting, this is ruled out in pattern design altogether, as the handler
             // works on the wall's selected areas. The handler checks the selection again and
             // offers the colour of the last selected area as the starting value.
             return view.Project().tileAreas.hasSelection && !view.m_patternDesign
                    && !view.m_modes.Check(ViewModeState::kShapeFlag);
         })},

        // Pattern design and the pattern files.
        {cmd::kPatternDesign, withDocument(&View::OnPatternDesignSwitch), switchOf([](const View& view) {
             // Pattern design can be neither entered nor left by this button while the shape flag
             // is set. The check mark follows m_patternDesign on its own.
             return SwitchState(!view.m_modes.Check(ViewModeState::kShapeFlag), view.m_patternDesign);
         })},
        {cmd::kNewPattern, withDocument([](View& view) { view.m_doc->PatternDesign().NewPattern(); }), patternDesign},
        {cmd::kPatternCombo, withDocument([](View& view) { view.m_doc->PatternDesign().SelectPattern(); }),
         enabledIf([](const View& view) { return view.Project().patterns.Active() != nullptr; })},
        {cmd::kLoadPattern, withDocument([](View& view) { view.OnLoadPattern(false); }), patternDesign},
        {cmd::kUpdatePattern, withDocument([](View& view) { view.OnLoadPattern(true); }), withPattern},
        {cmd::kSavePattern, withDocument(&View::OnSavePattern), completePattern},
        {cmd::kExportPatternJpg, withDocument(&View::OnExportPatternJpg), completePattern},
        {cmd::kDeletePattern, withDocument(&View::OnDeletePattern), withPattern},
        {cmd::kRenamePattern, withDocument(&View::OnRenamePattern), withPattern},
        {cmd::kPatternLabel, {}, withPattern},
        {cmd::kPatternStepX, {}, patternDesign},
        {cmd::kPatternStepY, {}, patternDesign},

        // Editing the active pattern.
        {cmd::kPatternOrigin, withDocument(&View::OnPatternOrigin), switchOf([](const View& view) {
             // DesignedPattern can return null, so the pointer is tested before its areas are
             // read. An origin can be set as soon as the pattern holds one area; the two vectors
             // below need a complete pattern.
             const CPattern* pattern = view.DesignedPattern();
             return SwitchState(pattern && !pattern->areas.IsEmpty(), view.IsPatternInput(INPUT_PATTERN_ORIGIN));
         })},
        {cmd::kPatternRowVector, withDocument([](View& view) { view.OnPatternVector(INPUT_PATTERN_XVECTOR); }),
         switchOf([](const View& view) {
             // The check mark compares the input in progress with this vector's own constant,
             // which must match the one the handler passes to OnPatternVector.
             return SwitchState(view.IsDesignedPatternComplete(), view.IsPatternInput(INPUT_PATTERN_XVECTOR));
         })},
        {cmd::kPatternNextRowVector, withDocument([](View& view) { view.OnPatternVector(INPUT_PATTERN_YVECTOR); }),
         switchOf([](const View& view) {
             return SwitchState(view.IsDesignedPatternComplete(), view.IsPatternInput(INPUT_PATTERN_YVECTOR));
         })},
        {cmd::kPatternVectorInfo, withDocument(&View::OnPatternVectorInfo), completePattern},
        {cmd::kSavePatternRaster, withDocument(&View::OnSavePatternRaster), patternDesign},
        {cmd::kSavePatternGap, withDocument(&View::OnSavePatternGap), withPattern},
        {cmd::kPatternGap, {}, withPattern},
        {cmd::kPatternPreview, withDocument([](View& view) {
             // The flag belongs to the view, not to the settings or the project, so flipping it
             // needs nothing but a redraw to become visible.
             view.m_patternRepeatsShown = !view.m_patternRepeatsShown;
             view.Redraw();
         }),
         switchOf([](const View& view) {
             return SwitchState(view.IsDesignedPatternComplete(), view.m_patternRepeatsShown);
         })},
        {cmd::kPatternTileProperties, withDocument(&View::OnPatternTileProperties), enabled},
        {cmd::kMovePatternTiles, withDocument(&View::OnNumericMove), enabled},
        {cmd::kCopyPatternTiles, withDocument(&View::OnNumericCopy), enabled},

        // The active area's outline, and undo.
        {cmd::kMoveEdge, withDocument(&View::OnMovePickedEdge), enabled},
        {cmd::kMoveVertex, withDocument(&View::OnMovePickedVertex), enabled},
        {cmd::kInsertVertex, withDocument([](View& view) { view.OnChangeVertex(true); }), enabled},
        {cmd::kDeleteVertex, withDocument([](View& view) { view.OnChangeVertex(false); }), enabled},
        {cmd::kUndo, withDocument(&View::OnUndo),
         enabledIf([](const View& view) { return view.Project().undo.GetCount() > 0; })},

        // Catalogue search, area import, texture reload, host assignment.
        {cmd::kFindAreaTileInCatalogue, withDocument(&View::OnFindAreaTile),
         enabledIf([](const View& view) { return bool(view.m_dialogs.findAreaTile); })},
        {cmd::kFindPatternTileInCatalogue, withDocument(&View::OnFindPatternTile), enabled},
        {cmd::kImportAreas, withDocument(&View::OnImportAreas), enabledIf([](const View& view) {
             // Both conditions are needed: the dialog must have been supplied, which the
             // conversion to bool tests, and at least one database must be open.
             return bool(view.m_dialogs.importAreas) && view.Databases().openCount > 0;
         })},
        {cmd::kReloadTextures, withDocument(&View::OnReloadTextures), enabled},
        {cmd::kAssignToHostSurface, withDocument(&View::OnAssignToHostSurface), enabled},
        {cmd::kCancelHostAssignment, withDocument(&View::OnCancelHostAssignment), enabled},
    };

    // The mode commands: each enters its mode, or leaves it when chosen again.
    for (const ViewModeState::ModeCommand& command : ViewModeState::Commands()) {
        // The command is captured by value because the closure outlives the loop and lives on in
        // the table. Always is used, so OnModeCommand is reached without a document test, and
        // choosing an active mode again goes through the same call.
        entries.push_back({command.commandId, Always([command](View& view) { view.OnModeCommand(command); }),
                           flagState(command.flag, [mode = command.mode](const View& view) {
                               // The enabled rule is asked by mode and the check mark by flag, two
                               // separate members of the same command. flagState makes no document
                               // test, so IsModeCommandEnabled is also called when there is no
                               // document.
                               return view.IsModeCommandEnabled(mode);
                           })});
    }
    // The tiles' quarter turns of the active pattern.
    for (const int rotation : {cmd::kResetTileRotation, cmd::kRotateTile90, cmd::kRotateTile180, cmd::kRotateTile270})
        entries.push_back(
            {rotation, withDocument([rotation](View& view) { view.OnRotatePatternTiles(rotation); }), enabled});
    // Commands asks for this list once, so the modes in ViewModeState's list are fixed from that
    // first call on; a mode added to that list at run time afterwards would get no entry.
    return entries;
}
