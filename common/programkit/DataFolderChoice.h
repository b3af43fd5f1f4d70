#pragma once

#include <QString>

// Where a program keeps its own ini file (and the main program its log).
struct DataFolderChoice {
    QString dataFolder;
    QString iniPath; // dataFolder + "/" + the ini file's name
};

// The user's data folder (platform::UserDataFolder) when it holds the ini
// file ("quarn.ini" for the main program, "quarnedit.ini" for the catalogue
// editor). Otherwise the folder is created, and when the common folder
// (platform::CommonDataFolder) holds that ini file it is copied into it: the
// common folder only gives defaults and is never written. When the user's
// folder cannot be created, the folder it would lie in (APPDATA, or the XDG
// data home) becomes the data folder itself.
DataFolderChoice ChooseDataFolder(const QString& iniName = QStringLiteral("quarn.ini"));
