/*
 * Turns menu commands into edit modes and keeps the check flags in step with them. Choose and the
 * dynamic move and copy variants invert a flag and then either enter the mode or answer
 * BackToSelect, which leaves the actual reset to a ReturnToSelect call by the caller. The zoom
 * window works as a pair: BeginZoomWindow parks the current mode, flag and input state in
 * returnMode and the saved fields, and EndZoomWindow puts them back.
 */
#include "ViewModeState.h"

#include "CommandIds.h"

#include <algorithm>

namespace {

using ModeCommand = ViewModeState::ModeCommand;

// Dynamic move and copy (3, 4) and the wall-outline segment kinds (19, 20)
// have rules of their own and are not switched here.
constexpr std::array kModeCommands{
    ModeCommand{1, cmd::kPan, EDIT_PAN, 0, false},
    ModeCommand{2, cmd::kShapeEditing, EDIT_SHAPE, 0, false},
    ModeCommand{5, cmd::kTakeLaying, EDIT_TAKE_LAYING, 0, false},
    ModeCommand{6, cmd::kHelperLineGeneral, EDIT_HELPER_LINE, HLINE_GENERAL, false},
    ModeCommand{7, cmd::kHelperLineParallel, EDIT_HELPER_LINE, HLINE_PARALLEL, false},
    ModeCommand{8, cmd::kHelperLinePerpendicular, EDIT_HELPER_LINE, HLINE_PERPENDICULAR, true},
    ModeCommand{9, cmd::kHelperLineHorizontal, EDIT_HELPER_LINE, HLINE_HORIZONTAL, true},
    ModeCommand{10, cmd::kHelperLineVertical, EDIT_HELPER_LINE, HLINE_VERTICAL, true},
    ModeCommand{11, cmd::kAreaInRegion, EDIT_AREA_INPUT, INPUT_IN_REGION, false},
    ModeCommand{12, cmd::kRectangleArea, EDIT_AREA_INPUT, INPUT_RECTANGLE, false},
    ModeCommand{13, cmd::kPolygonArea, EDIT_AREA_INPUT, INPUT_POLYGON, false},
    ModeCommand{14, cmd::kLayingOrigin, EDIT_LAYING_ORIGIN, 0, true},
    ModeCommand{15, cmd::kLayingAngle, EDIT_LAYING_ANGLE, 0, true},
    ModeCommand{17, cmd::kRectangleOpening, EDIT_OPENING_INPUT, INPUT_RECTANGLE, false},
    ModeCommand{18, cmd::kPolygonOpening, EDIT_OPENING_INPUT, INPUT_POLYGON, false},
    ModeCommand{22, cmd::kDeleteDecor, EDIT_DECOR_DELETE, 0, true},
    ModeCommand{23, cmd::kRotateDecor, EDIT_DECOR_ROTATE, 0, true},
    ModeCommand{24, cmd::kMoveDecor, EDIT_DECOR_MOVE, 0, true},
    ModeCommand{25, cmd::kCopyDecor, EDIT_DECOR_COPY, 0, true},
    ModeCommand{26, cmd::kDecorAlongSegment, EDIT_DECOR_SEGMENT, 0, false},
    ModeCommand{27, cmd::kMeasure, EDIT_MEASURE, 0, false},
};

// The flag of every command that shows one, the switched ones above and
// those with rules of their own.
constexpr std::array<std::pair<int, int>, 6> kOtherFlags{{
    {cmd::kSelectArea, ViewModeState::kSelectFlag},
    {cmd::kDynamicMove, ViewModeState::kDynamicMoveFlag},
    {cmd::kDynamicCopy, ViewModeState::kDynamicCopyFlag},
    {cmd::kZoomWindow, ViewModeState::kZoomWindowFlag},
    {cmd::kWallOutlineCurve, ViewModeState::kCurveSegmentFlag},
    {cmd::kWallOutlineArc, ViewModeState::kArcSegmentFlag},
}};

} // namespace

std::span<const ModeCommand> ViewModeState::Commands()
{
    return kModeCommands;
}

std::optional<ModeCommand> ViewModeState::FindCommand(int commandId)
{
    const auto found = std::find_if(kModeCommands.begin(), kModeCommands.end(),
                                    [commandId](const ModeCommand& c) { return c.commandId == commandId; });
    if (found == kModeCommands.end())
        return std::nullopt;
    return *found;
}

std::optional<int> ViewModeState::FlagOfCommand(int commandId)
{
    if (const std::optional<ModeCommand> command = FindCommand(commandId))
        return command->flag;
    for (const auto& [id, flag] : kOtherFlags)
        if (id == commandId)
            return flag;
    return std::nullopt;
}

// The flag is used directly as an index, so it must lie in 0 to kFlagCount - 1.
void ViewModeState::SetExclusive(int flag)
{
    m_checks.fill(false);
    m_checks[flag] = true;
}

// The inverted flag decides: if it is now clear, the command was already checked and is being
// switched off. editMode then still names the old mode until the caller runs ReturnToSelect.
ViewModeState::Switch ViewModeState::Choose(const ModeCommand& command)
{
    m_checks[command.flag] = !m_checks[command.flag];
    if (!m_checks[command.flag])
        return Switch::BackToSelect;
    SetExclusive(command.flag);
    // ReturnToSelect reports leavingShape when returnMode holds EDIT_SHAPE. Going from shape
    // editing to EDIT_TAKE_LAYING copies that value, and the modes under default leave returnMode
    // alone, so the report still comes when those modes end.
    switch (command.mode) {
    case EDIT_PAN:
    case EDIT_MEASURE:
        returnMode = EDIT_SELECT;
        break;
    case EDIT_SHAPE:
        returnMode = EDIT_SHAPE;
        break;
    case EDIT_TAKE_LAYING:
        returnMode = editMode;
        break;
    default:
        break;
    }
    editMode = command.mode;
    if (command.mode == EDIT_HELPER_LINE)
        helperLineKind = command.subMode;
    else if (command.subMode != 0)
        inputMode = command.subMode;
    // Written on each entry, so started input does not carry over: going from flag 14 to flag 17
    // turns it from true to false.
    inputActive = command.startsInput;
    return Switch::Entered;
}

// SetExclusive would clear the copy flag too, so its value is taken first and written back
// afterwards. Flags 3 and 4 can therefore both be set, which is why SaveModeCommand needs
// savedDynamicCopy.
ViewModeState::Switch ViewModeState::ChooseDynamicMove()
{
    const bool copy = m_checks[kDynamicCopyFlag];
    m_checks[kDynamicMoveFlag] = !m_checks[kDynamicMoveFlag];
    if (!m_checks[kDynamicMoveFlag])
        return Switch::BackToSelect;
    SetExclusive(kDynamicMoveFlag);
    m_checks[kDynamicCopyFlag] = copy;
    editMode = EDIT_MOVE;
    inputActive = false;
    return Switch::Entered;
}

ViewModeState::Switch ViewModeState::ChooseDynamicCopy()
{
    m_checks[kDynamicCopyFlag] = !m_checks[kDynamicCopyFlag];
    if (!m_checks[kDynamicCopyFlag])
        return Switch::BackToSelect;
    SetExclusive(kDynamicCopyFlag);
    editMode = EDIT_COPY;
    inputActive = false;
    return Switch::Entered;
}

// Changes the flags only; editMode and inputActive stay as they are.
void ViewModeState::ChooseSegmentFlag(int flag)
{
    if (!m_checks[flag])
        SetExclusive(flag);
}

bool ViewModeState::ReturnToSelect(bool& leavingShape)
{
    leavingShape = false;
    if (editMode == EDIT_SELECT)
        return false;
    zoomWindowState = kZoomWindowIdle;
    // Has to be read before returnMode is reset below.
    leavingShape = returnMode == EDIT_SHAPE;
    editMode = EDIT_SELECT;
    returnMode = EDIT_SELECT;
    SetExclusive(kSelectFlag);
    inputActive = false;
    return true;
}

// The lowest set flag counts as the current command. With 3 and 4 both set, 3 is saved and the
// copy goes into savedDynamicCopy; copy alone is saved as 4. With no flag set, savedModeCommand
// keeps its old value.
void ViewModeState::SaveModeCommand()
{
    savedDynamicCopy = false;
    const auto first = std::find(m_checks.begin(), m_checks.end(), true);
    if (first == m_checks.end())
        return;
    savedModeCommand = int(first - m_checks.begin());
    if (savedModeCommand == kDynamicMoveFlag)
        savedDynamicCopy = m_checks[kDynamicCopyFlag];
}

bool ViewModeState::BeginZoomWindow()
{
    // Saving comes before the zoom flag is inverted: with flag 27 set, a later search would find
    // 16 first and lose the 27.
    SaveModeCommand();
    m_checks[kZoomWindowFlag] = !m_checks[kZoomWindowFlag];
    if (!m_checks[kZoomWindowFlag])
        return false;
    // Until the zoom ends, returnMode holds the interrupted mode. If the zoom window is switched
    // off instead, ReturnToSelect can still tell from it that shape editing was interrupted.
    returnMode = editMode;
    savedInputActive = inputActive;
    inputActive = false;
    zoomWindowState = kZoomWindowWaiting;
    editMode = EDIT_ZOOM_WINDOW;
    SetExclusive(kZoomWindowFlag);
    return true;
}

bool ViewModeState::EndZoomWindow()
{
    zoomWindowState = kZoomWindowIdle;
    // editMode is still EDIT_ZOOM_WINDOW here, and ReturnToSelect relies on that: in EDIT_SELECT
    // it would return at once and leave the zoom flag set.
    if (returnMode == EDIT_SELECT)
        return true;
    editMode = returnMode;
    inputActive = savedInputActive;
    SetExclusive(savedModeCommand);
    if (savedDynamicCopy)
        m_checks[kDynamicCopyFlag] = true;
    savedInputActive = false;
    // Shape editing keeps its own return mode, so that leaving it later still
    // rebuilds the areas' regions.
    returnMode = editMode == EDIT_SHAPE ? EDIT_SHAPE : EDIT_SELECT;
    savedModeCommand = 0;
    savedDynamicCopy = false;
    return false;
}
