/*
 * Deletes the rows of a fixed list of tables through the caller's open database.
 */
#include "CatalogEmptying.h"

#include "CatalogDatabase.h"

#include <QString>

int32_t EmptyCatalogue(CatalogDatabase& database)
{
    // Tables not listed keep their rows; db_Password is one, so the emptying leaves a password in
    // place.
    static const char* const order[] = {"tl_Tile", "tl_Serie", "tl_Family", "tl_Brand",
                                        "tl_Lighting", "tl_Gloss", "tl_Material", "tl_Type",
                                        "tl_Structure", "tl_Database", "tl_Language"};
    for (const char* table : order)
        if (!database.DeleteAllRows(QString::fromLatin1(table)))
            return -1;
    return 0;
}
