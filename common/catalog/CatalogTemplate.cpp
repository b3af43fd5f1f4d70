/*
 * Runs the template's SQL on a private in-memory database, reads the tables and indexes back from
 * SQLite's own schema table and parses each definition. The result is made once, on the first
 * request, and shared afterwards.
 */
#include "CatalogTemplate.h"

#include "CatalogTemplateSql.h"
#include "SqliteStatement.h"

#include <sqlite3.h>

namespace {

std::vector<CatalogTemplateObject> ReadTemplate()
{
    std::vector<CatalogTemplateObject> objects;
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(memory, CatalogTemplateSql().constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        // Indexes SQLite makes itself for UNIQUE or PRIMARY KEY have a NULL sql and are left out.
        // In LIKE an underscore matches any character, so it is escaped to match only the reserved
        // "sqlite_" prefix.
        const SqliteStatement schema(memory, "SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL "
                                             "AND type IN ('table', 'index') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                             "ORDER BY rowid");
        while (schema.Prepared() && sqlite3_step(schema.Get()) == SQLITE_ROW) {
            auto text = [&](int column) {
                // SQLite's text pointer lasts only until the next step; fromUtf8 copies it at
                // once.
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(schema.Get(), column)));
            };
            objects.push_back({text(0), text(1), ParseSchemaDefinition(text(2))});
        }
    }
    // Outside the block, so that `schema` is gone first: sqlite3_close refuses while a statement
    // is open. A failed open may also leave a handle to close.
    sqlite3_close(memory);
    // The template's text is part of the programs: a text SQLite refuses
    // is a fault of the build, never of a user's file.
    Q_ASSERT(!objects.empty());
    return objects;
}

} // namespace

const std::vector<CatalogTemplateObject>& CatalogTemplateObjects()
{
    static const std::vector<CatalogTemplateObject> objects = ReadTemplate();
    return objects;
}
