#pragma once

#include <QString>

class CatalogDatabase;

namespace platform {
class UiServices;
}

// Opening a tile database for the main program: read-only (the program never
// writes or creates a catalogue), an Access file or another foreign file
// refused with the store's message, a file that another program holds locked
// (the editor saving it) told as in use, to be tried again, and every table
// and column the program reads checked, a missing one named. The connection gets the collation
// CASEFOLD: Unicode case folding, for the searches that ignore letter case.
// False with the reason in error, and inUse (when given) set to whether the
// file was only in use or its reads stopped for a reason of the moment (the
// time limit, memory, a failed disk read): such a file is tried again.
bool OpenCatalogueFile(CatalogDatabase& file, const QString& path, QString& error, bool* inUse = nullptr);

// String 6 with the reason after ":" and a line feed, the reason cut to 255
// characters; shown with the stop icon.
QString DatabaseErrorText(const QString& reason);
void ShowDatabaseError(platform::UiServices& ui, const QString& reason);

// The path of the database file that a project names, inside the database
// folder: the name must be one file-name component (no separator, "..",
// drive letter); the file "<name>.mdb" is found without regard to case.
// Empty when there is none (also without a database folder).
QString DatabaseFileInFolder(const QString& databaseFolder, const QString& fileName);
