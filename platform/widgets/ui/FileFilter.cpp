/*
 * Cuts a filter at its bars into description and pattern pairs and makes one Qt name filter of
 * each pair that has patterns.
 */
#include "ui/FileFilter.h"

#include <QRegularExpression>

namespace platform {

namespace {

QString QtPatterns(const QString& patterns)
{
    QStringList list;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        list.append(trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return list.join(u' ');
}

} // namespace

QStringList NameFiltersFromPipes(const QString& filter)
{
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(u'|');
    QStringList result;
    // An empty description ends the list: "A|*.a||" splits into "A", "*.a", "", "", so the loop
    // stops at i = 2 with one pair read.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        const QString patterns = QtPatterns(parts[i + 1]);
        if (patterns.isEmpty())
            continue;
        QString description = parts[i];
        description.remove(trailingPatterns);
        result.append(description + QStringLiteral(" (") + patterns + u')');
    }
    return result;
}

} // namespace platform
