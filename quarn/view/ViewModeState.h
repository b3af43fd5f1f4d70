#pragma once

#include "EditModes.h"

#include <array>
#include <optional>
#include <span>

// The design view's mode commands and their check flags. Each mode command
// is a switch: choosing it sets its flag, clears the other 27 and enters its
// mode; choosing it again returns to EDIT_SELECT. The zoom window is a
// temporary mode that hands the interrupted mode back after the zoom.
// Plain state: the view adds the cursor, the scratch areas and the redraw.
class ViewModeState
{
public:
    static constexpr int kFlagCount = 28;
    static constexpr int kSelectFlag = 0;
    static constexpr int kShapeFlag = 2;
    static constexpr int kDynamicMoveFlag = 3;
    static constexpr int kDynamicCopyFlag = 4;
    static constexpr int kZoomWindowFlag = 16;
    static constexpr int kCurveSegmentFlag = 19;
    static constexpr int kArcSegmentFlag = 20;
    static constexpr int kDecorPlaceFlag = 21;

    // A mode command: its flag, command id and the mode it enters.
    struct ModeCommand
    {
        int flag;
        int commandId; // 0: no command (decor placement)
        EditMode mode;
        int subMode;      // inputMode or helperLineKind; 0 none
        bool startsInput; // inputActive is set at once
    };

    // The mode commands this state switches by command id (the zoom window
    // has its own entry and exit below).
    static std::span<const ModeCommand> Commands();
    static std::optional<ModeCommand> FindCommand(int commandId);
    static std::optional<int> FlagOfCommand(int commandId);

    // Result of a mode command.
    enum class Switch { Entered, BackToSelect };
    // Inverts the command's flag; entered: the other flags cleared and the
    // mode set. BackToSelect: the caller runs ReturnToSelect.
    Switch Choose(const ModeCommand& command);

    // Back to EDIT_SELECT: false (and nothing changed) when already there.
    // leavingShape tells whether shape editing is being left, after which
    // the areas' regions and the snap points must be rebuilt.
    bool ReturnToSelect(bool& leavingShape);

    // The zoom-window command: false when it switched the zoom window off
    // (the caller runs ReturnToSelect).
    bool BeginZoomWindow();
    // After the zoom: true when the caller runs ReturnToSelect (started from
    // EDIT_SELECT); otherwise the interrupted mode, its flag and its started
    // input are back.
    bool EndZoomWindow();

    // Dynamic move (flag 3) and copy (flag 4): the flag is inverted; move
    // keeps the copy flag as it is, copy clears every other flag. Entered:
    // EDIT_MOVE or EDIT_COPY; BackToSelect: the caller runs ReturnToSelect.
    Switch ChooseDynamicMove();
    Switch ChooseDynamicCopy();
    // The wall outline's next segment kinds work as radio buttons: choosing
    // the checked one again changes nothing.
    void ChooseSegmentFlag(int flag);

    bool Check(int flag) const { return m_checks[flag]; }
    void SetExclusive(int flag);
    // One flag alone (dynamic move and copy keep each other's flag).
    void SetCheck(int flag, bool on) { m_checks[flag] = on; }

    EditMode editMode = EDIT_SELECT;
    EditMode returnMode = EDIT_SELECT;
    int inputMode = INPUT_POLYGON;
    int helperLineKind = HLINE_GENERAL;
    int zoomWindowState = kZoomWindowIdle;
    bool inputActive = false;
    bool savedInputActive = false;
    int savedModeCommand = 0;
    bool savedDynamicCopy = false;

private:
    void SaveModeCommand();

    std::array<bool, kFlagCount> m_checks{true};
};
