#pragma once

#include <QString>

// Where a program keeps its own ini file (and the main program its log).
struct DataFolderChoice {
    QString dataFolder;
    QString iniPath; // dataFolder + "/" + the ini file's name
    // On a first start where the defaults are left to the program: the
    // common folder's ini file, which the program's settings read until
    // their first write makes the user's ini file from it; else empty.
    QString defaults;
};

// What a first start does with the common folder's ini file: copies it into
// the user's folder at once, or names it in the choice for the program's
// settings, which write the user's file from it once, with their first
// change (the main program, whose first start stores its theme).
enum class FirstStartDefaults { Copied, Named };

// The user's data folder (platform::UserDataFolder) when it holds the ini
// file ("quarn.ini" for the main program, "quarnedit.ini" for the catalogue
// editor). Otherwise the folder is created, and when the common folder
// (platform::CommonDataFolder) holds that ini file it is copied into it, or
// named in the choice (FirstStartDefaults): the common folder only gives
// defaults and is never written. When the user's folder cannot be created,
// the folder it would lie in (APPDATA, or the XDG data home) becomes the data
// folder itself.
DataFolderChoice ChooseDataFolder(const QString& iniName = QStringLiteral("quarn.ini"),
                                  FirstStartDefaults defaults = FirstStartDefaults::Copied);
