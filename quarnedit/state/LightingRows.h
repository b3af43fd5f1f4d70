#pragma once

#include "IdNameEntry.h"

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

// The lighting parameters of one structure. Colours are 0x00BBGGRR.
struct StructureLighting {
    int32_t glossId = noValue;
    float ambient = 0.0f;
    float diffuse = 0.0f;
    float mirror = 0.0f;
    float lustre = 0.0f;
    uint32_t lightColour = 0;
    uint32_t mirrorColour = 0;
};

// The structure's row; `found` false when it has none.
bool ReadStructureLighting(CatalogDatabase& database, int32_t structureId, bool& found, StructureLighting& lighting);
// Writes the parameters into the structure's rows.
bool WriteStructureLighting(CatalogDatabase& database, int32_t structureId, const StructureLighting& lighting);
// A catalogue without lighting rows gets one for each structure, with the
// gloss; one that has rows is left alone.
bool SeedLighting(CatalogDatabase& database, const IdNameList& structures, int32_t glossId);
