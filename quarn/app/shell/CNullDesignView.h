#pragma once

#include "IDesignView.h"

#include <functional>

class QWidget;

// The design view's place while the view does not exist yet: an empty
// window that handles no command. As the view does at its set-up and first
// focus, it has the stored theme installed and the start-up finished, both
// on the first pass of the event loop.
class CNullDesignView : public IDesignView {
public:
    explicit CNullDesignView(std::function<void()> onFirstFocus);
    ~CNullDesignView() override;

    QWidget* Widget() override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, CommandState& state) override;
    void OnAutoSave() override;
    void EndCapturedDrag() override;

private:
    QWidget* m_widget; // owned by the frame once it has taken it
};
