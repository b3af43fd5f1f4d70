#pragma once

class QWidget;

// The state of a command after an update pass.
struct CommandState {
    bool enabled = false;
    bool checked = false;
    bool checkable = false;
};

// What the main frame needs of the design view (CQuarnView, which
// implements it).
class IDesignView {
public:
    virtual ~IDesignView() = default;

    // The view's window: the frame's central widget. The frame takes it over.
    virtual QWidget* Widget() = 0;

    // Commands reach the view first: true when it handled the command.
    virtual bool OnCommand(int commandId) = 0;
    // The view's update handler of a command: true when it has one, with the
    // state filled in.
    virtual bool OnUpdateCommand(int commandId, CommandState& state) = 0;

    // The autosave timer went off.
    virtual void OnAutoSave() = 0;
    // The mouse button went up over the frame while the view may hold a
    // captured drag (edit modes 310 and 320): the view ends it and returns to
    // its idle mode.
    virtual void EndCapturedDrag() = 0;
};
