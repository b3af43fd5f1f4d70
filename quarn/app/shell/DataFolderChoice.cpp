/*
 * Settles which folder holds the ini file: the user's own if it has one, else that same folder,
 * created if need be and seeded with any common defaults, else the folder two levels above it.
 */
#include "DataFolderChoice.h"

#include "files/AtomicWrite.h"
#include "files/DataFolders.h"
#include "files/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kIniName = QStringLiteral("quarn.ini");

DataFolderChoice InFolder(const QString& folder)
{
    return {folder, platform::JoinPath(folder, kIniName)};
}

// The base the product folder "vyomira/QUARN" lies in.
QString BaseOfProductFolder(const QString& productFolder)
{
    // Each path() drops the last name, so "/home/u/share/vyomira/QUARN" gives "/home/u/share".
    return QFileInfo(QFileInfo(productFolder).path()).path();
}

void CopyCommonDefaults(const QString& userIni)
{
    const QString common = platform::CommonDataFolder();
    if (common.isEmpty())
        return;
    QFile defaults(platform::JoinPath(common, kIniName));
    if (defaults.open(QIODevice::ReadOnly))
        platform::WriteFileAtomically(userIni, defaults.readAll());
}

} // namespace

DataFolderChoice ChooseDataFolder()
{
    const QString user = platform::UserDataFolder();
    const DataFolderChoice choice = InFolder(user);
    if (QFileInfo(choice.iniPath).isFile())
        return choice;
    if (!QDir().mkpath(user) || !QFileInfo(user).isDir())
        return InFolder(BaseOfProductFolder(user));
    // Reached only when the user has no ini file, so the defaults never replace the user's own
    // settings.
    CopyCommonDefaults(choice.iniPath);
    return choice;
}
