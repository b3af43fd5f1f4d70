/*
 * Makes a uniquely named temporary folder under the configured path if that is absolute, else
 * under the system's, and passes its ownership to the caller.
 */
#include "calculation/OfferScratchFolder.h"

#include <QDir>
#include <QTemporaryDir>

std::unique_ptr<QTemporaryDir> MakeOfferScratchFolder(const QString& configuredTempFolder)
{
    const QString base = !configuredTempFolder.isEmpty() && QDir::isAbsolutePath(configuredTempFolder)
                             ? configuredTempFolder
                             : QDir::tempPath();
    return std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("quarn-html-XXXXXX")));
}
