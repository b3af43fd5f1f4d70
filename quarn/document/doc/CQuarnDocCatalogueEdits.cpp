/*
 * Carries changes to one tile database into the document, finding it by its identifier; an
 * identifier that is not held changes nothing. On opening, the language is selected before the
 * lookup tables are loaded. A later change of language loads the tables again, then that
 * database's tiles.
 */
#include "doc/CQuarnDoc.h"

#include "catalogue/CTileDatabase.h"

int32_t CQuarnDoc::OpenAddedDatabase(int32_t identifier)
{
    CTileDatabase* database = HeldDatabase(identifier);
    if (!database)
        return kDatabaseSlotEmpty;
    const int32_t result = OpenTileDatabase(*database, Ui());
    // After a failed opening neither language nor lookup tables are touched.
    if (result != 0)
        return result;
    database->SelectProgramLanguage();
    LoadLookupTables(*database);
    return 0;
}

void CQuarnDoc::SetDatabaseAlias(int32_t identifier, const QString& alias)
{
    if (CTileDatabase* database = HeldDatabase(identifier))
        database->alias = alias;
}

void CQuarnDoc::SetDatabaseTextures(int32_t identifier, const QString& textures)
{
    CTileDatabase* database = HeldDatabase(identifier);
    if (!database)
        return;
    database->textures = textures;
    SetModifiedFlag();
}

void CQuarnDoc::SetDatabaseLanguage(int32_t identifier, int32_t position)
{
    CTileDatabase* database = HeldDatabase(identifier);
    if (!database)
        return;
    database->SetLanguage(position);
    LoadLookupTables(*database);
    Catalogue().ReloadDatabaseTiles(identifier);
    SetModifiedFlag();
}
