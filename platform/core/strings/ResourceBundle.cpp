/*
 * Registers a Qt binary resource file under a root named after the bundle, parses its strings.tsv
 * into a StringTable, and takes both back on unload. Loading does not install the table for
 * LoadStr; unloading removes it there if it is the installed one.
 */
#include "strings/ResourceBundle.h"

#include "strings/ResStrings.h"

#include <QDir>
#include <QFile>
#include <QResource>

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

QString MapRoot(const QString& name)
{
    return QLatin1Char('/') + name;
}

// Why registering the file failed: the system's error when it cannot be
// opened, else its content is no bundle.
QString WhyNotLoaded(const QString& path)
{
    // Registration reports only success or failure, so the file is opened again just to obtain
    // errno.
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        const int error = errno;
        return QStringLiteral("%1: %2").arg(error).arg(
            QString::fromStdString(std::generic_category().message(error)));
    }
    ::close(file);
    return QStringLiteral("The file is not a resource bundle.");
}

} // namespace

ResourceBundle::~ResourceBundle()
{
    unload();
}

bool ResourceBundle::load(const QString& name, const QString& folder)
{
    unload();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".rcc"));
    if (!QResource::registerResource(path, MapRoot(name))) {
        m_errorText = WhyNotLoaded(path);
        return false;
    }
    // Name and path must be set before readFile, which answers nothing while isLoaded() is false.
    // A bundle without strings.tsv still loads, with an empty table.
    m_name = name;
    m_path = path;
    m_errorText.clear();
    m_strings = StringTable::fromTsv(readFile(QStringLiteral("strings.tsv")));
    return true;
}

void ResourceBundle::unload()
{
    // LoadStr's pointer must go before m_strings is replaced; another bundle's installed table is
    // left alone.
    if (InstalledStringTable() == &m_strings)
        InstallStringTable(nullptr);
    if (isLoaded())
        QResource::unregisterResource(m_path, MapRoot(m_name));
    m_name.clear();
    m_path.clear();
    m_strings = StringTable();
}

QString ResourceBundle::resourcePath(const QString& relativePath) const
{
    return QLatin1Char(':') + MapRoot(m_name) + QLatin1Char('/') + relativePath;
}

QByteArray ResourceBundle::readFile(const QString& relativePath) const
{
    if (!isLoaded())
        return {};
    QFile file(resourcePath(relativePath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace platform
