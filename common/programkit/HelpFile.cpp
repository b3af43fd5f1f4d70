/*
 * Locates help pages beside the program and shows them, turning to HelpViewer only when the
 * launcher reports that the desktop started nothing.
 */
#include "HelpFile.h"

#include "HelpViewer.h"

#include "files/Paths.h"
#include "ui/ProcessLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

QString HelpFilePath(const QString& programFolder, const QString& fileName)
{
    return platform::JoinPath(programFolder, fileName);
}

QString MainProgramHelpFile(const QString& programFolder)
{
    return HelpFilePath(programFolder, QStringLiteral("Quarn.html"));
}

void OpenWithDesktop(const QString& path)
{
    // Made as a local file URL so that characters such as "#" in the path are not read as URL
    // syntax.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool ShowHelpPage(const QString& path, platform::ProcessLauncher& launcher, QWidget* parent)
{
    if (!QFileInfo(path).isFile())
        return false;
    if (!launcher.openWithDesktop(path).started)
        HelpViewer::Show(path, parent);
    return true;
}
