/*
 * Adapts a main frame to the conversion's progress interface. Status text is loaded here from its
 * string id, while BeginProgress receives the id itself, and the frame is only referenced, so it
 * must outlive this object.
 */
#pragma once

#include "IConversionProgress.h"

#include "doc/IDocumentFrame.h"

#include "strings/ResStrings.h"

// The conversion's progress in the main frame's message pane and bar.
class DocumentFrameProgress : public IConversionProgress {
public:
    explicit DocumentFrameProgress(IDocumentFrame& frame) : m_frame(frame) {}

    void ShowStatus(uint32_t stringId) override { m_frame.ShowStatusText(platform::LoadStr(stringId)); }
    void BeginRange(uint32_t stringId, int32_t count) override
    {
        m_frame.BeginProgress(static_cast<int32_t>(stringId), count);
    }
    void Step() override { m_frame.StepProgress(); }
    void HideBar() override { m_frame.EndProgress(); }

private:
    IDocumentFrame& m_frame;
};
