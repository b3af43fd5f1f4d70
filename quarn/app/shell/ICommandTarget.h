#pragma once

struct CommandState;

// A receiver of the main frame's commands after the view and the frame: the
// application object.
class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    // True when the command was handled.
    virtual bool OnCommand(int commandId) = 0;
    // True when there is an update handler for the command; state filled in.
    virtual bool OnUpdateCommand(int commandId, CommandState& state) = 0;
};
