#pragma once

struct EditorContext;

// Stamps a stored change into the open database (who, when); a database
// error is shown and gives false.
bool StampChange(const EditorContext& context);
