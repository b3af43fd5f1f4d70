#pragma once

#include <QString>

// Where the main program keeps its ini file and its log.
struct DataFolderChoice {
    QString dataFolder;
    QString iniPath; // dataFolder + "/quarn.ini"
};

// The user's data folder (platform::UserDataFolder) when it holds
// "quarn.ini". Otherwise the folder is created, and when the common folder
// (platform::CommonDataFolder) holds a "quarn.ini" it is copied into it: the
// common folder only gives defaults and is never written. When the user's
// folder cannot be created, the folder it would lie in (APPDATA, or the XDG
// data home) becomes the data folder itself.
DataFolderChoice ChooseDataFolder();
