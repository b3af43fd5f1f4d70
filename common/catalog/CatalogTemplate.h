#pragma once

#include "SchemaDefinition.h"

#include <QString>

#include <vector>

// A table or an index of the template tile database.
struct CatalogTemplateObject {
    // "table" or "index".
    QString type;
    QString name;
    SchemaDefinition definition;
};

// The tables and indexes the template is made of, read from the template's
// own SQL (CatalogTemplateSql.h) run on a database in memory: what SQLite
// makes of that text, as it makes it of a catalogue file.
const std::vector<CatalogTemplateObject>& CatalogTemplateObjects();
