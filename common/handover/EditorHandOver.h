#pragma once

#include <QString>

#include <optional>

// The hand-over of a tile database from the main program to the catalogue
// editor: a small file in the runtime folder, readable by its owner only,
// that the main program writes before it starts the editor and the editor
// reads (and removes) at its first focus. It lives only as long as the
// user's session, like the volatile key it stands in for.
struct EditorHandOver {
    QString database;   // full path of the tile database to open
    QString textureDir; // the texture folder of that database
};

// The hand-over file in the folder (the runtime folder, platform::RuntimeFolder).
QString EditorHandOverPath(const QString& runtimeFolder);

// Writes both values, replacing an earlier hand-over. The file is created
// with the owner's read and write rights only and renamed into place when
// complete. False (and no file left) when it cannot be written or a value
// holds a line break, which the file cannot carry.
bool WriteEditorHandOver(const QString& runtimeFolder, const EditorHandOver& values);

// Removes a hand-over; true when none is left.
bool RemoveEditorHandOver(const QString& runtimeFolder);

// Reads the hand-over and removes the file; nothing when there is none or it
// is not a regular file of this user's.
std::optional<EditorHandOver> TakeEditorHandOver(const QString& runtimeFolder);
