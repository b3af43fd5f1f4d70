#pragma once

#include <QString>
#include <QStringList>

namespace platform {

struct LaunchResult {
    bool started = false;
    qint64 processId = 0;
    QString errorText; // the system's text when the start failed
};

// Starts other programs. A program is started from its path with a list of
// arguments, each handed over as it is: there is never a shell in between,
// so no argument can change what is run.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts the program detached: it runs on when this program ends.
    // An empty working folder keeps the current one.
    virtual LaunchResult startDetached(const QString& program, const QStringList& arguments,
                                       const QString& workingFolder = {}) = 0;
    // Opens the file with the program the desktop associates with its kind.
    virtual LaunchResult openWithDesktop(const QString& path) = 0;
};

} // namespace platform
