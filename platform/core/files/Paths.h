#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// Paths as the files and the catalogue store them: either separator, "\" or
// "/", may stand anywhere, and the text keeps the separators it came with.
// Only ToFileSystemPath, where a stored path is read as a place, turns "\"
// into "/"; the file layer (files/) never does: it acts on the very bytes
// it is given, where "\" is a letter of a file name like any other.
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

// A stored path as a place on this system: every "\" becomes "/". Called
// where a path read from stored data (a catalogue, a setting) is taken as a
// place, never by the file layer on a path it is given.
QString ToFileSystemPath(const QString& path);

// The path's bytes as the file system takes them (QFile::encodeName); none
// when they do not decode to the same text again (a lone surrogate, a name
// the locale cannot spell): such a path is refused, never altered into
// another name.
std::optional<QByteArray> FileSystemBytes(const QString& path);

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
