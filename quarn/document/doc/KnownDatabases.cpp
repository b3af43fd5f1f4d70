#include "KnownDatabases.h"

#include "catalogue/CTileDatabase.h"
#include "catalogue/CatalogueFile.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/DocumentParts.h"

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

} // namespace

void OpenKnownDatabases(CQuarnDoc& document)
{
    const bool modified = document.IsModified();
    const CQuarnSettings& settings = document.Settings();
    for (const CDatabaseAlias& known : settings.databases) {
        const QString path = DatabaseFileInFolder(settings.defaultPaths.databaseDir, known.name);
        if (path.isEmpty() || IsOpen(document, known.name))
            continue;
        // A failure code is negative and names no slot.
        const int32_t identifier = document.TileDatabases().AddDatabase(known.textures, path, known.name, QString());
        if (identifier < 0)
            continue;
        CTileDatabase* database = DocumentParts::Databases(document).bySlot[identifier].get();
        if (OpenTileDatabase(*database, document.Ui()) != 0) {
            document.TileDatabases().RemoveDatabase(identifier);
            continue;
        }
        database->SelectProgramLanguage();
        if (document.TileDatabases().LoadLookupTables(*database) != 0)
            document.TileDatabases().RemoveDatabase(identifier);
    }
    if (document.Databases().openCount > 0)
        document.Catalogue().ReloadCatalogueBars(0);
    document.SetModifiedFlag(modified);
}
