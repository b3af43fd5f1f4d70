#pragma once

#include <QString>

// The folders the programs keep their data in. APPDATA, PROGRAMDATA and
// ALLUSERSPROFILE are honoured when they are set (and not empty), so that
// the rules can be tried out; otherwise the XDG folders apply.
namespace platform {

// The product's folder below a data folder.
inline constexpr char16_t kProductFolder[] = u"vyomira/QUARN";

// The user's data folder: $APPDATA/vyomira/QUARN, else
// $XDG_DATA_HOME/vyomira/QUARN ($HOME/.local/share when XDG_DATA_HOME is
// not set). Not created here.
QString UserDataFolder();

// The common data folder with the shipped defaults: $PROGRAMDATA/vyomira/QUARN,
// else $ALLUSERSPROFILE/vyomira/QUARN, else the first $XDG_DATA_DIRS entry
// that holds vyomira/QUARN/<iniName>; empty when there is none. The programs
// only read it: an ini file taken from it is copied into the user's folder
// before anything is written.
QString CommonDataFolder(const QString& iniName = QStringLiteral("quarn.ini"));

// The folder for lock files and the hand-over file: $XDG_RUNTIME_DIR, else
// Qt's runtime location.
QString RuntimeFolder();

} // namespace platform
