#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"

#include "catalogue/CTileDatabase.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueQueries.h"

#include "CatalogReadWatch.h"

#include <QDateTime>
#include <QFileInfo>

#include <utility>

namespace {

// The settings' list may name a database twice.
bool IsKnownDatabaseOpen(const CQuarnDoc& document, const QString& name)
{
    for (int32_t identifier = 0; identifier < CQuarnDoc::kDatabaseSlots; ++identifier) {
        const CTileDatabase* database = document.TileDatabases().Database(identifier);
        if (database && database->fileName.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The file as a refusal remembers it: its size and time of change. A
// catalogue the maker sends again, or one the user mends, differs.
QString KnownDatabaseFileStamp(const QString& path)
{
    const QFileInfo info(path);
    return QStringLiteral("%1:%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

} // namespace

// A known database whose file the program refused (not a catalogue, a
// maker's trigger, damaged) stays known, for its texture folder, and is
// told once a run: at the first time of each run it is tried, and so told
// with its reason, again; at a later new project of the same run it is not
// tried until its file changes. One that another program only held, or
// whose reads stopped for a reason of the moment, is tried again each time.
void CQuarnDoc::OpenKnownDatabases()
{
    // The start-up's next step (the start choice) waits until every listed
    // catalogue is open or told of.
    const CatalogReadGate opening;
    const bool modified = IsModified();
    const bool firstOfRun = !std::exchange(m_knownDatabasesOpened, true);
    for (const CDatabaseAlias& known : m_settings.databases) {
        const QString path = DatabaseFileInFolder(m_settings.defaultPaths.databaseDir, known.name);
        if (path.isEmpty() || IsKnownDatabaseOpen(*this, known.name))
            continue;
        const QString stamp = KnownDatabaseFileStamp(path);
        if (known.refused == stamp && !firstOfRun)
            continue;
        const int32_t result = OpenKnownDatabase(known, path);
        if (result == catalogue::kDatabaseError)
            MarkKnownDatabaseRefused(known.name, stamp);
        else if (result == 0 && !known.refused.isEmpty())
            MarkKnownDatabaseRefused(known.name, QString());
    }
    if (m_tileDatabases.openCount > 0)
        Catalogue().ReloadCatalogueBars(0);
    SetModifiedFlag(modified);
}

// Opens the known database's file into a free slot and reads what the
// catalogue bars show: 0, or the failure (a message was shown).
int32_t CQuarnDoc::OpenKnownDatabase(const CDatabaseAlias& known, const QString& path)
{
    // A failure code is negative and names no slot.
    const int32_t identifier = TileDatabases().AddDatabase(known.textures, path, known.name, QString());
    if (identifier < 0)
        return identifier;
    CTileDatabase& database = *m_tileDatabases.bySlot[identifier];
    int32_t result = OpenTileDatabase(database, Ui());
    if (result == 0) {
        database.SelectProgramLanguage();
        result = TileDatabases().LoadLookupTables(database);
    }
    if (result != 0)
        TileDatabases().RemoveDatabase(identifier);
    return result;
}

// Remembers in the settings, and in the ini file, that the known database
// was refused as its file is now, or forgets it (an empty stamp).
void CQuarnDoc::MarkKnownDatabaseRefused(const QString& name, const QString& stamp)
{
    ChangeSettings([&](CQuarnSettings& settings) {
        settings.databases.SetRefused(name, stamp);
        settings.WriteDatabases();
    });
}
