#pragma once

#include <QString>

#include <cstdint>

// The status bar: its message and information panes and its progress bar.
// Without windows nothing is shown and the message pane reads empty.
class IStatusPane
{
public:
    virtual ~IStatusPane() = default;

    virtual void ShowStatusText(const QString& /*text*/) {}
    // The message pane's text, painted at once when set again.
    virtual QString StatusText() const { return {}; }
    virtual void SetStatusReady() {}
    // The information pane; an empty text clears it.
    virtual void SetStatusInfo(const QString& /*text*/) {}
    // The progress bar, labelled by the text of stringId, over range steps.
    virtual void BeginProgress(int32_t /*stringId*/, int32_t /*range*/) {}
    virtual void StepProgress() {}
    virtual void EndProgress() {}
};
