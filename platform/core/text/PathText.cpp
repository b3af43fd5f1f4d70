/*
 * Cuts a path into folder, file name and title by the position of its last separator and last dot.
 */
#include "text/PathText.h"

#include "files/Paths.h"

QString PathGetFolder(const QString& path)
{
    const qsizetype separator = platform::LastPathSeparator(path);
    return separator < 0 ? QString() : path.left(separator);
}

QString PathGetFileName(const QString& path)
{
    return platform::PathFileNamePart(path);
}

QString PathGetTitle(const QString& path)
{
    const qsizetype separator = platform::LastPathSeparator(path);
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0)
        return path.mid(separator + 1);
    if (dot < separator)
        return QString();
    // For "/a/plan.b.xml" the separator is at 2 and the dot at 9: six characters from 3, "plan.b".
    return path.mid(separator + 1, dot - separator - 1);
}
