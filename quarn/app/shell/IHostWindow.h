#pragma once

// The host CAD program's main window, as the host link hands it to the
// application object's window switching. The host link implements it.
class IHostWindow {
public:
    virtual ~IHostWindow() = default;
    virtual void ShowMaximized() = 0;
    // To the foreground, active.
    virtual void BringToFront() = 0;
    virtual void Minimize() = 0;
    virtual void Hide() = 0;
};
