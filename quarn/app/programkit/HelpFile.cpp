/*
 * Builds the path of a help file and opens files through the desktop.
 */
#include "HelpFile.h"

#include "files/Paths.h"

#include <QDesktopServices>
#include <QUrl>

QString HelpFilePath(const QString& programFolder, const QString& fileName)
{
    return platform::JoinPath(programFolder, fileName);
}

void OpenWithDesktop(const QString& path)
{
    // fromLocalFile keeps characters such as # part of the path.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
