#pragma once

class CQuarnDoc;

// A project without databases opens those the settings know ([Databases])
// that lie in the database folder, the first becoming the active one; a
// database that cannot be read is left out after its message, and one
// refused for what its file is is not tried again until the file changes.
// The project does not count as changed by it.
void OpenKnownDatabases(CQuarnDoc& document);
