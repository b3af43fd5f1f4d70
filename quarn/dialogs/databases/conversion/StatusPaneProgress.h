/*
 * Passes progress calls straight on to a status pane held by reference, which therefore has to
 * outlive the adapter. Only ShowStatus resolves its string id to text; BeginRange hands the id
 * over as a signed number.
 */
#pragma once

#include "IConversionProgress.h"

#include "doc/IStatusPane.h"

#include "strings/ResStrings.h"

// The conversion's progress in the main frame's message pane and bar.
class StatusPaneProgress : public IConversionProgress {
public:
    explicit StatusPaneProgress(IStatusPane& pane) : m_pane(pane) {}

    void ShowStatus(uint32_t stringId) override { m_pane.ShowStatusText(platform::LoadStr(stringId)); }
    void BeginRange(uint32_t stringId, int32_t count) override
    {
        m_pane.BeginProgress(static_cast<int32_t>(stringId), count);
    }
    void Step() override { m_pane.StepProgress(); }
    void HideBar() override { m_pane.EndProgress(); }

private:
    IStatusPane& m_pane;
};
