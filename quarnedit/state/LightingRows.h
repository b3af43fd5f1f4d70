#pragma once

#include <cstdint>

class CatalogDatabase;

// The tl_Lighting rows that tie each structure to its gloss. Each returns
// false on a database error (the database's LastError() holds its text).

// Adds the structure's lighting row with the gloss; the factors take the
// table's defaults.
bool AddStructureLighting(CatalogDatabase& database, int32_t structureId, int32_t glossId);
// Removes every lighting row of the structure.
bool DeleteStructureLighting(CatalogDatabase& database, int32_t structureId);
// Whether a lighting row names the gloss.
bool IsGlossInUse(CatalogDatabase& database, int32_t glossId, bool& inUse);
