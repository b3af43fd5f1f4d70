/*
 * The ProcessLauncher that really starts programs, through QProcess, and opens files through Qt's
 * desktop services.
 */
#pragma once

#include "ui/ProcessLauncher.h"

namespace platform {

class SystemProcessLauncher : public ProcessLauncher {
public:
    LaunchResult startDetached(const QString& program, const QStringList& arguments,
                               const QString& workingFolder = {}) override;
    LaunchResult openWithDesktop(const QString& path) override;
};

} // namespace platform
