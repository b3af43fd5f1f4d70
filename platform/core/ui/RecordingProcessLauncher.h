#pragma once

#include "ui/ProcessLauncher.h"

#include <QList>

namespace platform {

// A launcher for tests: records each start and reports the prepared result
// (a successful start unless told otherwise); nothing is run.
class RecordingProcessLauncher : public ProcessLauncher {
public:
    struct Launch {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    void setResult(const LaunchResult& result) { m_result = result; }
    const QList<Launch>& launches() const { return m_launches; }

    LaunchResult startDetached(const QString& program, const QStringList& arguments,
                               const QString& workingFolder = {}) override
    {
        m_launches.append({program, arguments, workingFolder});
        return m_result;
    }
    // Recorded as a launch of the path itself, without arguments.
    LaunchResult openWithDesktop(const QString& path) override
    {
        m_launches.append({path, {}, {}});
        return m_result;
    }

private:
    LaunchResult m_result{true, 0, {}};
    QList<Launch> m_launches;
};

} // namespace platform
