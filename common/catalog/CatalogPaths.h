#pragma once

#include <cstdint>

class QString;

// Name and path helpers of the catalogue tools. A backslash and a slash both
// separate folders (stored paths keep the separator they were written with,
// pictures on disk have slashes); every search is case-sensitive.

// The name with its extension replaced by ".jpg" (".jpg" when it has no dot).
QString MakeJpgName(const QString& name);
// The text between the last separator and the last dot; empty when no dot
// follows the last separator.
QString FileTitleOfPath(const QString& path);
// The text before the last separator; empty when there is none.
QString FolderOfPath(const QString& path);
// The last three folders with their trailing separator ("b\f\s\" of
// "root\b\f\s\picture.jpg"); empty for fewer than four separators or a
// last separator at position 0.
QString LastThreeFolders(const QString& path);
// A catalogue name (brand, family, serie, tile title) made fit to be one
// folder or file name: separators, drive colons, the characters Windows
// reserves (* ? " < > |) and control characters become "_", and a name of
// dots only (".", "..") or an empty one becomes "_", so the name can never
// lead out of its folder.
QString SafePathComponent(const QString& name);
// The picture's folder below the texture root, with its trailing separator.
// The root (written without a trailing separator) must be followed by a
// separator in the path: the root D:\Textures does not hold
// D:\TexturesX\... . A path outside the root gives LastThreeFolders.
QString RelativeTextureFolder(const QString& picturePath, const QString& textureRoot);

// Splits a picture name like 300x600_Grey at `separator1` and the first
// `separator2` after it into width, height and the rest. -1 without outputs
// when a separator is missing; else the outputs are set and the result is 0
// when both numbers are non-zero, -1 otherwise.
int32_t ParseSizePrefix(const QString& name, const QString& separator1, const QString& separator2,
                        int32_t& width, int32_t& height, QString& rest);
