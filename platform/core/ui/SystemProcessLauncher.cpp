#include "ui/SystemProcessLauncher.h"

#include "strings/ResStrings.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {

// The text, in the string table of the program that opens files, of a file
// that no program is set to open ("%1" the file).
constexpr uint32_t kStrNoProgramOpens = 1109;

} // namespace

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
        result.errorText = LoadStr(kStrNoProgramOpens).arg(path);
    return result;
}

} // namespace platform
