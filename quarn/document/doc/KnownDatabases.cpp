#include "KnownDatabases.h"

#include "catalogue/CTileDatabase.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueQueries.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/DocumentParts.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// The settings' list may name a database twice.
bool IsOpen(const CQuarnDoc& document, const QString& name)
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
QString FileStamp(const QString& path)
{
    const QFileInfo info(path);
    return QStringLiteral("%1:%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

// Remembers in the settings, and in the ini file, that the known database
// was refused as its file is now, or forgets it (an empty stamp).
void MarkRefused(CQuarnDoc& document, const QString& name, const QString& stamp)
{
    document.ChangeSettings([&](CQuarnSettings& settings) {
        settings.databases.SetRefused(name, stamp);
        settings.WriteDatabases();
    });
}

// Opens the known database's file into a free slot and reads what the
// catalogue bars show: 0, or the failure (a message was shown).
int32_t OpenKnownDatabase(CQuarnDoc& document, const CDatabaseAlias& known, const QString& path)
{
    // A failure code is negative and names no slot.
    const int32_t identifier = document.TileDatabases().AddDatabase(known.textures, path, known.name, QString());
    if (identifier < 0)
        return identifier;
    CTileDatabase* database = DocumentParts::Databases(document).bySlot[identifier].get();
    int32_t result = OpenTileDatabase(*database, document.Ui());
    if (result == 0) {
        database->SelectProgramLanguage();
        result = document.TileDatabases().LoadLookupTables(*database);
    }
    if (result != 0)
        document.TileDatabases().RemoveDatabase(identifier);
    return result;
}

} // namespace

// A known database whose file the program refused (not a catalogue, a
// maker's trigger, damaged) is told once: it stays known, for its texture
// folder, but is not opened again, nor told again, at a start or a new
// project until its file changes. One that another program only held is
// tried again next time.
void OpenKnownDatabases(CQuarnDoc& document)
{
    const bool modified = document.IsModified();
    const CQuarnSettings& settings = document.Settings();
    for (const CDatabaseAlias& known : settings.databases) {
        const QString path = DatabaseFileInFolder(settings.defaultPaths.databaseDir, known.name);
        if (path.isEmpty() || IsOpen(document, known.name))
            continue;
        const QString stamp = FileStamp(path);
        if (known.refused == stamp)
            continue;
        const int32_t result = OpenKnownDatabase(document, known, path);
        if (result == catalogue::kDatabaseError)
            MarkRefused(document, known.name, stamp);
        else if (result == 0 && !known.refused.isEmpty())
            MarkRefused(document, known.name, QString());
    }
    if (document.Databases().openCount > 0)
        document.Catalogue().ReloadCatalogueBars(0);
    document.SetModifiedFlag(modified);
}
