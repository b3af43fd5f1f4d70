#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class IJobProgress;

namespace platform {
class Clock;
}

// The progress of a laying long enough to be felt: once it has run
// kShownAfterMs, the job progress shows the area and the share laid
// with Storno, and the user's Storno ends the laying. A shorter laying shows
// nothing.
class LayingProgress
{
public:
    static constexpr int64_t kShownAfterMs = 500;

    // The area's label is made only when the progress shows or the user
    // cancels: most layings are over before either, thousands of them when
    // a project opens.
    void Begin(IJobProgress& jobProgress, const platform::Clock& clock, std::function<QString()> areaLabel,
               int64_t mostTiles);
    // False once the user cancelled the laying.
    bool GoesOn(int64_t laidTiles);
    void End();
    bool IsRunning() const { return m_jobProgress != nullptr; }

    // The label of the last area whose laying the user cancelled since the
    // last call, empty when none was; forgets it.
    QString TakeCancelledArea();

private:
    IJobProgress* m_jobProgress = nullptr;
    const platform::Clock* m_clock = nullptr;
    // Between Begin and End.
    std::function<QString()> m_areaLabel;
    int64_t m_mostTiles = 0;
    // On the clock's steady reading: a change of the wall clock neither
    // shows the progress early nor holds it back.
    int64_t m_startMsecs = 0;
    bool m_shown = false;
    bool m_cancelled = false;
    QString m_cancelledArea;
};
