#pragma once

#include <QString>

#include <optional>

// A path built from data (a name typed by the user, a file attribute, a host
// object's name) must stay under the folder it was meant for.
namespace platform {

// True when path is root itself or lies inside it, after "." and ".." are
// resolved and after every symbolic link of the part that exists is
// followed. The root may use either separator (it may be stored); the path
// is taken as the file system reads it, a backslash a letter of a name, for
// it is what the caller goes on to open. A relative path is taken from the
// working folder.
bool IsPathUnderRoot(const QString& root, const QString& path);

// The absolute path with "." and ".." removed and every symbolic link of
// the part that exists followed (also a last link whose target does not
// exist); none for a loop of links. A backslash is a letter of a name.
std::optional<QString> ResolvedPath(const QString& path);

// root joined with the relative name (either separator) when the result
// lies strictly inside root; nullopt for an empty name, an absolute name or
// one with a drive letter, a name that leads out of root by ".." or through
// a symbolic link, or one that names root itself.
std::optional<QString> PathUnderRoot(const QString& root, const QString& relativeName);

} // namespace platform
