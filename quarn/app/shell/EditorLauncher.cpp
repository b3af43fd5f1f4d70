/*
 * Prepares the hand-over file, checks the editor's program and starts it; a failed check and a
 * failed start end in the same clean-up and message.
 */
#include "EditorLauncher.h"

#include "EditorHandOver.h"
#include "files/FileLookup.h"
#include "files/Paths.h"
#include "strings/ResStrings.h"
#include "ui/ProcessLauncher.h"
#include "ui/UiServices.h"
#include "FrameStringIds.h"

#include <QFileInfo>

namespace {

const QString kEditorName = QStringLiteral("quarnedit");

QString HandOverTextureDir(const EditorLaunch& launch)
{
    if (launch.databaseTextureFolder.isEmpty())
        return launch.textureDir;
    return platform::JoinPath(launch.textureDir, launch.databaseTextureFolder);
}

// Empty when the file can be started; otherwise why not.
QString WhyNotStartable(const QString& path)
{
    // The texts follow the system's error numbers, 2 for a missing file and 13 for a refused one.
    // A folder of the editor's name exists but is no file, so it gives 13.
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("2: No such file or directory");
    if (!info.isFile() || !info.isExecutable())
        return QStringLiteral("13: Permission denied");
    return QString();
}

} // namespace

QString CatalogueEditorPath(const QString& editorFolder)
{
    const QString folder = platform::ToFileSystemPath(editorFolder);
    // When nothing is found the plain path is still returned, so that the error message can name
    // it.
    return platform::FindInFolder(folder, kEditorName).value_or(platform::JoinPath(folder, kEditorName));
}

bool StartCatalogueEditor(const EditorLaunch& launch, const QString& runtimeFolder,
                          platform::ProcessLauncher& launcher, platform::UiServices& ui)
{
    // Done before the start, so the file is already in place when the editor comes up.
    if (launch.database.isEmpty())
        RemoveEditorHandOver(runtimeFolder);
    else
        WriteEditorHandOver(runtimeFolder, {launch.database, HandOverTextureDir(launch)});

    const QString program = CatalogueEditorPath(launch.editorFolder);
    QString error = WhyNotStartable(program);
    if (error.isEmpty()) {
        const platform::LaunchResult result = launcher.startDetached(program, {});
        if (result.started)
            return true;
        error = result.errorText;
    }
    // Reached from both kinds of failure, so no hand-over is left behind for a later start of the
    // editor.
    RemoveEditorHandOver(runtimeFolder);
    QString text = platform::LoadStr(kStrCannotStart);
    text.replace(QStringLiteral("%1"), program);
    ui.messageBox(kStrCannotStart, text + QStringLiteral("\n\n") + error, platform::MessageIcon::Exclamation);
    return false;
}
