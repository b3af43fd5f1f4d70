#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {
class ProcessLauncher;
}

// A program's help file: "<program folder>/<file name>", or the name alone
// when the program's folder is unknown.
QString HelpFilePath(const QString& programFolder, const QString& fileName);

// The main program's help page, beside the program.
QString MainProgramHelpFile(const QString& programFolder);

// Opens a file as the desktop opens it (its help viewer for help files).
using DocumentOpener = std::function<void(const QString& path)>;
void OpenWithDesktop(const QString& path);

// Shows a help page: in the desktop's browser, or in the program's own
// viewer (owned by parent) when the desktop has none. False, with nothing
// shown, when the page does not exist.
bool ShowHelpPage(const QString& path, platform::ProcessLauncher& launcher, QWidget* parent);
