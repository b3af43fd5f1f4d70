#include "ui/SystemProcessLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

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

LaunchResult SystemProcessLauncher::openWithDesktop(const QString& path)
{
    LaunchResult result;
    result.started = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!result.started)
        result.errorText = QStringLiteral("No program opens %1.").arg(path);
    return result;
}

} // namespace platform
