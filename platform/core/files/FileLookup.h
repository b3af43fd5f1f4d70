#pragma once

#include <QString>

#include <optional>

// Finding files the way Windows found them: names without regard to case,
// and stored paths with a drive letter mapped onto the folders configured
// here.
namespace platform {

// The path of the entry of folder whose name equals name without regard to
// case; an entry with exactly that name wins over other spellings. nullopt
// when there is none, or when name is empty, ".", ".." or holds a separator
// (a name from data never leads out of the folder).
std::optional<QString> FindInFolder(const QString& folder, const QString& name);

// The existing file that a stored path names. A path with a drive letter
// ("C:\tiles\plan.mdb") names no place here: it is looked up by its file
// name in kindFolder, the configured folder of its kind (databases,
// textures, projects). Any other path is taken as it stands, each part
// matched without regard to case. nullopt when the file is missing.
std::optional<QString> ResolveStoredPath(const QString& storedPath, const QString& kindFolder);

// The absolute path of the library that Windows called "X.dll": "libX.so"
// in programFolder, its name matched without regard to case. nullopt when it
// is not there.
std::optional<QString> FindLibrary(const QString& programFolder, const QString& dllName);

} // namespace platform
