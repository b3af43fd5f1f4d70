/*
 * Loads the stored paths once, at construction, and from then on works on the copy in memory,
 * writing all its slots back after each change.
 */
#include "CRecentFileList.h"

#include <QSettings>

namespace {

constexpr char kGroup[] = "Recent File List";

QSettings UserSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vyomira"), QStringLiteral("QUARN"));
}

} // namespace

CRecentFileList::CRecentFileList()
{
    QSettings settings = UserSettings();
    settings.beginGroup(QLatin1String(kGroup));
    for (int i = 1; i <= kSize; ++i) {
        const QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty())
            m_files.append(path);
    }
}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    // Taking the path out first keeps it single: adding B to A, B, C gives B, A, C.
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > kSize)
        m_files.removeLast();
    Store();
}

void CRecentFileList::Remove(const QString& path)
{
    m_files.removeAll(path);
    Store();
}

void CRecentFileList::Store() const
{
    QSettings settings = UserSettings();
    settings.beginGroup(QLatin1String(kGroup));
    // Slots past the list's end are removed, or a path taken out would come back with the next
    // construction.
    for (int i = 1; i <= kSize; ++i) {
        if (i <= m_files.size())
            settings.setValue(QStringLiteral("File%1").arg(i), m_files[i - 1]);
        else
            settings.remove(QStringLiteral("File%1").arg(i));
    }
}
