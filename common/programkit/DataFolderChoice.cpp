#include "DataFolderChoice.h"

#include "files/AtomicWrite.h"
#include "files/DataFolders.h"
#include "files/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

DataFolderChoice InFolder(const QString& folder, const QString& iniName)
{
    return {folder, platform::JoinPath(folder, iniName)};
}

// The base the product folder "vyomira/QUARN" lies in.
QString BaseOfProductFolder(const QString& productFolder)
{
    return QFileInfo(QFileInfo(productFolder).path()).path();
}

void CopyCommonDefaults(const QString& userIni, const QString& iniName)
{
    const QString common = platform::CommonDataFolder(iniName);
    if (common.isEmpty())
        return;
    QFile defaults(platform::JoinPath(common, iniName));
    if (defaults.open(QIODevice::ReadOnly))
        platform::WriteFileAtomically(userIni, defaults.readAll());
}

} // namespace

DataFolderChoice ChooseDataFolder(const QString& iniName)
{
    const QString user = platform::UserDataFolder();
    const DataFolderChoice choice = InFolder(user, iniName);
    if (QFileInfo(choice.iniPath).isFile())
        return choice;
    if (!QDir().mkpath(user) || !QFileInfo(user).isDir())
        return InFolder(BaseOfProductFolder(user), iniName);
    CopyCommonDefaults(choice.iniPath, iniName);
    return choice;
}
