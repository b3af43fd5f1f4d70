/*
 * Writes and removes the service files by which D-Bus starts a program when its bus name is first
 * asked for. Write and Remove both take the path from FilePath, so they agree on the file for a
 * ProgID. Write checks everything before it touches the disk.
 */
#include "BusActivationFile.h"

#include "BusName.h"

#include "files/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace platform {

namespace {

// A line break would end the Exec line and let the rest be read as another key.
bool HasControlCharacter(const QString& word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The bus reads Exec like a shell word list: inside single quotes everything
// is literal, and a single quote is closed, escaped and reopened.
QString Quoted(const QString& word)
{
    // it's becomes 'it'\''s'.
    QString quoted = word;
    quoted.replace(u'\'', QLatin1String("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

QString BusActivationFile::UserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1String("/dbus-1/services");
}

// Empty when the ProgID gives no bus name; callers report that as CO_E_CLASSSTRING.
QString BusActivationFile::FilePath(const QString& folder, const QString& progId)
{
    const QString name = BusNameFromProgId(progId);
    return name.isEmpty() ? QString() : QDir(folder).filePath(name + QLatin1String(".service"));
}

HRESULT BusActivationFile::Write(const QString& folder, const QString& progId, const QString& program,
                                 const QStringList& arguments)
{
    const QString path = FilePath(folder, progId);
    if (path.isEmpty())
        return CO_E_CLASSSTRING;
    QStringList words{program};
    words += arguments;
    // Checked before quoting, since quotes do not keep a line break from ending the entry.
    if (!QFileInfo(program).isAbsolute() || std::any_of(words.begin(), words.end(), HasControlCharacter))
        return E_INVALIDARG;
    QStringList exec;
    for (const QString& word : words)
        exec.append(Quoted(word));
    const QString text = QLatin1String("[D-BUS Service]\nName=") + BusNameFromProgId(progId) + QLatin1String("\nExec=")
        + exec.join(u' ') + u'\n';
    if (!QDir().mkpath(folder) || !WriteFileAtomically(path, text.toUtf8()))
        return E_ACCESSDENIED;
    return S_OK;
}

// A missing file gives S_FALSE, which still counts as success, so removing twice does no harm.
HRESULT BusActivationFile::Remove(const QString& folder, const QString& progId)
{
    const QString path = FilePath(folder, progId);
    if (path.isEmpty())
        return CO_E_CLASSSTRING;
    if (!QFileInfo::exists(path))
        return S_FALSE;
    return QFile::remove(path) ? S_OK : E_ACCESSDENIED;
}

} // namespace platform
