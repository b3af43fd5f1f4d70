/*
 * Works out the data folders from environment variables, with the XDG rules as the fallback. The
 * user's and the common folder get kProductFolder appended by ProductFolderUnder; the runtime
 * folder is returned without it. The variables are read anew at each call, so a change in the
 * environment shows at the next one.
 */
#include "files/DataFolders.h"

#include "files/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace platform {
namespace {

QString ProductFolderUnder(const QString& base)
{
    return JoinPath(base, QString::fromUtf16(kProductFolder));
}

// The XDG data folders in their order of preference; relative entries do not
// count, as the XDG rules say.
QStringList SystemDataFolders()
{
    QString list = qEnvironmentVariable("XDG_DATA_DIRS");
    if (list.isEmpty())
        list = QStringLiteral("/usr/local/share:/usr/share");
    QStringList folders;
    for (const QString& entry : list.split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(entry))
            folders.append(entry);
    }
    return folders;
}

} // namespace

QString UserDataFolder()
{
    const QString appData = qEnvironmentVariable("APPDATA");
    if (!appData.isEmpty())
        return ProductFolderUnder(appData);
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as not set, like the relative entries in SystemDataFolders.
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = JoinPath(QDir::homePath(), QStringLiteral(".local/share"));
    return ProductFolderUnder(dataHome);
}

QString CommonDataFolder(const QString& iniName)
{
    // The first variable that is not empty decides, without a look at whether the ini file is
    // there; only the XDG search below tests for it.
    for (const char* name : {"PROGRAMDATA", "ALLUSERSPROFILE"}) {
        const QString base = qEnvironmentVariable(name);
        if (!base.isEmpty())
            return ProductFolderUnder(base);
    }
    for (const QString& base : SystemDataFolders()) {
        const QString folder = ProductFolderUnder(base);
        if (QFileInfo(JoinPath(folder, iniName)).isFile())
            return folder;
    }
    return QString();
}

QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

} // namespace platform
