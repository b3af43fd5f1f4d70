#include "doc/DocumentDatabases.h"

#include "catalogue/CTileDatabase.h"

DocumentDatabases::DocumentDatabases() = default;

// Out of line: the database class is complete only here.
DocumentDatabases::~DocumentDatabases() = default;
