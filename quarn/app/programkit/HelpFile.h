#pragma once

#include <QString>

#include <functional>

// A program's help file: "<program folder>/<file name>", or the name alone
// when the program's folder is unknown.
QString HelpFilePath(const QString& programFolder, const QString& fileName);

// Opens a file as the desktop opens it (its help viewer for help files).
using DocumentOpener = std::function<void(const QString& path)>;
void OpenWithDesktop(const QString& path);
