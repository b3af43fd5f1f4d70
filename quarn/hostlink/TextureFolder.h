#pragma once

#include <QString>

#include <functional>

// The folder of a transfer's texture pictures. [Default paths] TempDir is a
// path the user or a shared ini file sets: only an absolute one is used
// ("<TempDir>/Textures/"); otherwise the pictures go to "quarn-textures/"
// in the user's runtime folder. A folder that is made is the user's alone
// (0700). The result ends with a separator; empty when no folder could be
// made (each failure logged).
QString PrepareTextureFolder(const QString& tempDir, const std::function<void(const QString&)>& log);

// Deletes the texture pictures of the folder: the regular files named
// "*.bmp" with [Domal] BMP on, else "*.jpg", directly in the folder. A link
// is neither followed nor deleted. A failure is logged and the rest go on.
void DeleteTextures(const QString& folder, bool bmp, const std::function<void(const QString&)>& log);
