#pragma once

#include <QString>

namespace platform {
class ProcessLauncher;
class UiServices;
} // namespace platform

struct EditorLaunch {
    QString editorFolder;          // where the catalogue editor lies
    QString database;              // the active tile database; empty: none
    QString databaseTextureFolder; // the database's own texture folder
    QString textureDir;            // [Default paths] TextureDir
};

// The catalogue editor's program in its folder: "quarnedit", found without
// regard to case.
QString CatalogueEditorPath(const QString& editorFolder);

// Hands the active database over to the catalogue editor and starts it.
// With a database the hand-over file gets its path and its texture folder
// (TextureDir, joined with the database's own folder when it has one);
// without one an earlier hand-over is removed. A hand-over that cannot be
// written is left out silently. The editor is started from its path with
// no arguments and no shell, only when it is a regular executable file;
// when it cannot be started the hand-over is removed again and string 127
// names the full path, followed by the reason. True when it was started.
bool StartCatalogueEditor(const EditorLaunch& launch, const QString& runtimeFolder,
                          platform::ProcessLauncher& launcher, platform::UiServices& ui);
