/*
 * Derives the paths of a project's pattern files. PatternFilePrefix turns the project path into a
 * prefix, and PatternFilePath joins it to the cleaned pattern name and an extension. The length
 * functions measure names built by these same helpers, so a change to the naming rule reaches the
 * checks too.
 */
#include "projectfile/PatternFileName.h"

#include "files/LinkTarget.h"
#include "files/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

bool IsDot(const QString& text, qsizetype i) { return i >= 0 && i < text.size() && text[i] == QLatin1Char('.'); }

// Neighbours are looked up in the unchanged name, not in the copy being edited, so a whole run of
// dots goes: "a..b" becomes "a__b", while "a.b" stays.
QString FileNameComponent(const QString& name)
{
    QString safe = name;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool separator = c == QLatin1Char('/') || c == QLatin1Char('\\');
        const bool dotRun = IsDot(name, i) && (IsDot(name, i - 1) || IsDot(name, i + 1));
        if (separator || c.category() == QChar::Other_Control || dotRun)
            safe[i] = QLatin1Char('_');
    }
    return safe;
}

} // namespace

QString ProjectFileOnDisk(const QString& path)
{
    return platform::LinkTarget(path).value_or(path);
}

QString PatternFilePrefix(const QString& projectPath)
{
    // Pattern files lie beside the file a link to the project leads to, for
    // every reader of them as for the save.
    QString prefix = QFileInfo(platform::ToFileSystemPath(projectPath)).isSymLink() ? ProjectFileOnDisk(projectPath)
                                                                                   : projectPath;
    if (prefix.endsWith(kPatternFileExtension, Qt::CaseInsensitive))
        prefix.chop(kPatternFileExtension.size());
    return prefix + QLatin1Char('_');
}

QString PatternFilePath(const QString& prefix, const QString& patternName, const QString& extension)
{
    return prefix + FileNameComponent(patternName) + extension;
}

bool PatternFileNameFits(const QString& prefix, const QString& patternName)
{
    return QFile::encodeName(FileNameComponent(patternName)).size() <= PatternNameBytesLeft(prefix);
}

qsizetype PatternNameBytesLeft(const QString& prefix)
{
    const QString emptyName = PatternFilePath(prefix, QString(), kPatternFileExtension);
    // For the prefix "plan_" the empty name gives "plan_.xml", 9 bytes, which leaves 246. A longer
    // prefix than fits gives 0, not a negative number.
    return std::max<qsizetype>(0, kFileNameBytes - QFile::encodeName(platform::PathFileNamePart(emptyName)).size());
}
