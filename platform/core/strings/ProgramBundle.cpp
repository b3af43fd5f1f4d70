/*
 * Loads a program's resource bundle and installs its string table, or tells the user why it could
 * not. The failure text is built in here in three languages, because the translated strings would
 * have come from the very bundle that failed. The table is installed only after a successful load.
 */
#include "strings/ProgramBundle.h"

#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"
#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString MissingBundleMessage(const QString& bundlePath, const QString& errorText)
{
    // The first line shows the full path; the three sentences name just the file.
    const QString file = QFileInfo(bundlePath).fileName();
    return bundlePath + u'\n' + errorText + u'\n'
           + QStringLiteral("CZ> Nepodařilo se načíst zdrojový modul %1!").arg(file)
           + QStringLiteral("\nEN> Cannot load %1 resource module!").arg(file)
           + QStringLiteral("\nDE> Es is nicht möglich Quellenmodul %1 einlesen!").arg(file);
}

bool LoadProgramBundle(ResourceBundle& bundle, const QString& name, UiServices& ui, const QString& programFolder)
{
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    if (!bundle.load(name, folder)) {
        const QString path = QDir(folder).filePath(name + QStringLiteral(".rcc"));
        ui.messageText(MissingBundleMessage(path, bundle.errorText()), MessageIcon::Stop);
        return false;
    }
    InstallStringTable(&bundle.strings());
    return true;
}

} // namespace platform
