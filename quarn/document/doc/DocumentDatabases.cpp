#include "doc/DocumentDatabases.h"

#include "CatalogDatabase.h"
#include "catalogue/CTileDatabase.h"

DocumentDatabases::DocumentDatabases(const EngineRoles& host) : catalogueTiles(host)
{
}

// Out of line: the database classes are complete only here.
DocumentDatabases::~DocumentDatabases() = default;
