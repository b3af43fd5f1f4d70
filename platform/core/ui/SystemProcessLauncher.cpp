#include "ui/SystemProcessLauncher.h"

#include <QProcess>

namespace platform {

LaunchResult SystemProcessLauncher::startDetached(const QString& program, const QStringList& arguments,
                                                  const QString& workingFolder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    LaunchResult result;
    result.started = process.startDetached(&result.processId);
    if (!result.started)
        result.errorText = process.errorString();
    return result;
}

} // namespace platform
