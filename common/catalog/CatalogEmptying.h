#pragma once

#include <cstdint>

class CatalogDatabase;

// Empties the whole catalogue before an import that replaces it, table by
// table in the order tl_Tile, tl_Serie, tl_Family, tl_Brand, tl_Lighting,
// tl_Gloss, tl_Material, tl_Type, tl_Structure, tl_Database, tl_Language.
// A table that fails stops the emptying there (the tables before it stay
// empty): -1, with the reason in the database's LastError(); else 0.
int32_t EmptyCatalogue(CatalogDatabase& database);
