/*
 * Decides which folder holds a program's ini file and where its first settings come from. An ini
 * file already in the user's folder settles the choice; otherwise the folder is made and the
 * common folder's file is copied or named as defaults. If the folder cannot be made, the base
 * above it is used, without defaults.
 */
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
    return {folder, platform::JoinPath(folder, iniName), QString()};
}

// The base the product folder "vyomira/QUARN" lies in.
QString BaseOfProductFolder(const QString& productFolder)
{
    // Goes up two levels: "base/vyomira/QUARN" to "base/vyomira" to "base".
    return QFileInfo(QFileInfo(productFolder).path()).path();
}

// The common folder's ini file; empty when there is none.
QString CommonDefaults(const QString& iniName)
{
    const QString common = platform::CommonDataFolder(iniName);
    return common.isEmpty() ? QString() : platform::JoinPath(common, iniName);
}

void CopyCommonDefaults(const QString& userIni, const QString& defaultsPath)
{
    // With no readable defaults nothing is written, so the chosen iniPath can name a file that
    // does not exist yet.
    QFile defaults(defaultsPath);
    if (!defaultsPath.isEmpty() && defaults.open(QIODevice::ReadOnly))
        platform::WriteFileAtomically(userIni, defaults.readAll());
}

} // namespace

DataFolderChoice ChooseDataFolder(const QString& iniName, FirstStartDefaults defaults)
{
    const QString user = platform::UserDataFolder();
    DataFolderChoice choice = InFolder(user, iniName);
    // Returning here keeps the defaults from overwriting the user's own settings.
    if (QFileInfo(choice.iniPath).isFile())
        return choice;
    if (!QDir().mkpath(user) || !QFileInfo(user).isDir())
        return InFolder(BaseOfProductFolder(user), iniName);
    if (defaults == FirstStartDefaults::Named)
        choice.defaults = CommonDefaults(iniName);
    else
        CopyCommonDefaults(choice.iniPath, CommonDefaults(iniName));
    return choice;
}
