#pragma once

#include "CDatabaseAliasList.h"

#include <QString>

#include <cstdint>

// The editor's list of known tile databases: the database file (`name`)
// and its texture root (`textures`), paths compared without regard to case.
// The main program keeps the same list in its settings.
using CDatabaseList = CDatabaseAliasList;

// The editor's own ini file "quarnedit.ini": where the main program's ini
// file lies ([QUARN] QuarnINI), the import mode ([Global] ImportXMLUpdate)
// and the databases the user has opened ([Databases] Count, Db<n>, Tex<n>).
class CIniRecord {
public:
    // Paths keep at most this many characters, values read at most 511.
    static constexpr qsizetype kMaxPath = 259;
    static constexpr qsizetype kMaxValue = 511;

    // Set once by the start-up.
    void SetOwnIniPath(const QString& path);
    const QString& OwnIniPath() const { return ownIniPath; }

    // [QUARN] QuarnINI into mainIniPath. When it is empty or names no file,
    // "quarn.ini" of the data folder is taken instead if it exists, and
    // written back to the key; otherwise mainIniPath keeps what was read.
    void FindMainIniPath(const QString& dataFolder);
    // mainIniPath takes the path unchanged (also empty) and the key gets it.
    void SetMainIniPath(const QString& path);
    // importXmlUpdate: [Global] ImportXMLUpdate is exactly "1".
    void ReadImportXmlUpdate();
    // [Databases]: Count (empty or negative gives 0), then the pairs Db<n>
    // and Tex<n> for n from 1; a pair with an empty Db<n> is skipped.
    void ReadDatabaseList();
    // Count and the pairs numbered from 1 in list order. Keys of a former,
    // longer list stay in the file.
    void WriteDatabaseList();

    QString mainIniPath;
    bool importXmlUpdate = false;
    int32_t databaseCount = 0;
    CDatabaseList databases;

private:
    QString ReadValue(const QString& section, const QString& key) const;

    QString ownIniPath;
};
