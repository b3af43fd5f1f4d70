#pragma once

class DocumentServices;
struct DocumentDatabases;

// A project without databases opens those the settings know ([Databases])
// that lie in the database folder, the first becoming the active one; a
// database that cannot be read is left out after its message. The project
// does not count as changed by it. The databases are the document's.
void OpenKnownDatabases(DocumentServices& document, DocumentDatabases& databases);
