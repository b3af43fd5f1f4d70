#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"

#include "catalogue/CTileDatabase.h"
#include "catalogue/CatalogueFile.h"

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

} // namespace

void CQuarnDoc::OpenKnownDatabases()
{
    const bool modified = IsModified();
    for (const CDatabaseAlias& known : m_settings.databases) {
        const QString path = DatabaseFileInFolder(m_settings.defaultPaths.databaseDir, known.name);
        if (path.isEmpty() || IsKnownDatabaseOpen(*this, known.name))
            continue;
        // A failure code is negative and names no slot.
        const int32_t identifier = TileDatabases().AddDatabase(known.textures, path, known.name, QString());
        if (identifier < 0)
            continue;
        CTileDatabase* database = m_tileDatabases.bySlot[identifier].get();
        if (OpenTileDatabase(*database, Ui()) != 0) {
            TileDatabases().RemoveDatabase(identifier);
            continue;
        }
        database->SelectProgramLanguage();
        if (TileDatabases().LoadLookupTables(*database) != 0)
            TileDatabases().RemoveDatabase(identifier);
    }
    if (m_tileDatabases.openCount > 0)
        Catalogue().ReloadCatalogueBars(0);
    SetModifiedFlag(modified);
}
