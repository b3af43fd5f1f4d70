#pragma once

#include <QByteArray>

// The SQL text that the template tile database "QuarnEdit.dbt" is made from
// (schema/catalog.sql), as the build found it.
QByteArray CatalogTemplateSql();
