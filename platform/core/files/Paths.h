#pragma once

#include <QString>
#include <QStringView>

// Paths as the files and the catalogue store them: either separator, "\" or
// "/", may stand anywhere, and the text keeps the separators it came with.
// Only ToFileSystemPath, at the moment a path meets the file system, turns
// "\" into "/".
namespace platform {

// True for "\" and "/".
bool IsPathSeparator(QChar c);

// Index of the last "\" or "/" in the path; -1 when there is none.
qsizetype LastPathSeparator(QStringView path);

// The text after the last separator (the whole path when there is none).
QString PathFileNamePart(QStringView path);

// True for a path that starts with a drive letter and a colon ("C:\tiles",
// "d:/x", "C:"): a path written on Windows that names no place here.
bool HasDriveLetter(QStringView path);

// The path as the file system takes it: every "\" becomes "/". The one place
// where stored separators are converted.
QString ToFileSystemPath(const QString& path);

// folder + "/" + name, with exactly one separator between them; the name
// alone when the folder is empty.
QString JoinPath(const QString& folder, const QString& name);

// A name that stands for one file in a folder and nowhere else: not empty,
// not "." or "..", no separator, no control character and none of the
// characters Windows file names cannot hold (files travel to such systems).
bool IsFileNameComponent(QStringView name);

// The text with every character IsFileNameComponent refuses replaced by "_";
// "_" for an empty text, "." or "..".
QString SafeFileNameComponent(const QString& text);

// The longest file name the file systems take, in bytes.
inline constexpr qsizetype kFileNameMaxBytes = 255;

// The name shortened by whole characters from its end until its encoded
// form (QFile::encodeName) has at most maxBytes bytes: a name of a file
// made beside another ("<name>.suffix") that still fits where the other
// does.
QString FileNameWithinBytes(const QString& name, qsizetype maxBytes);

} // namespace platform
