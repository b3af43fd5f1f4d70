/*
 * Runs the job window for one laying between Begin and End, opening it from the first GoesOn call
 * made after the delay. A cancel holds, so GoesOn answers false until the next Begin, and the
 * cancelled area's label outlives End until it is taken.
 */
#include "LayingProgress.h"
#include "doc/IJobProgress.h"

#include "strings/ResStrings.h"
#include "ui/Clock.h"
#include "DocumentStringIds.h"

#include <algorithm>
#include <utility>

void LayingProgress::Begin(IJobProgress& jobProgress, const platform::Clock& clock,
                           std::function<QString()> areaLabel, int64_t mostTiles)
{
    m_jobProgress = &jobProgress;
    m_clock = &clock;
    m_areaLabel = std::move(areaLabel);
    // At least 1, because GoesOn divides by it: with 0 given and 3 tiles laid, 300 is capped to
    // 100 percent.
    m_mostTiles = std::max<int64_t>(1, mostTiles);
    m_startMsecs = clock.steadyMsecs();
    m_shown = false;
    m_cancelled = false;
}

bool LayingProgress::GoesOn(int64_t laidTiles)
{
    // With no laying running, the answer still reflects whether the last one was cancelled.
    if (!m_jobProgress || m_cancelled)
        return !m_cancelled;
    if (!m_shown) {
        if (m_clock->steadyMsecs() - m_startMsecs < kShownAfterMs)
            return true;
        m_jobProgress->BeginJobProgress(platform::FormatResStr(kStrLayingArea, m_areaLabel()));
        m_shown = true;
    }
    // The lattice's bounding count may be passed by a little.
    const auto percent = static_cast<int32_t>(std::min<int64_t>(100, laidTiles * 100 / m_mostTiles));
    if (!m_jobProgress->ShowJobProgress(percent)) {
        m_cancelled = true;
        m_cancelledArea = m_areaLabel();
    }
    return !m_cancelled;
}

void LayingProgress::End()
{
    // A laying that ended before the delay never opened the window, so there is none to close.
    if (m_jobProgress && m_shown)
        m_jobProgress->EndJobProgress();
    m_jobProgress = nullptr;
    m_areaLabel = nullptr;
    m_shown = false;
}

QString LayingProgress::TakeCancelledArea()
{
    QString area;
    std::swap(area, m_cancelledArea);
    return area;
}
