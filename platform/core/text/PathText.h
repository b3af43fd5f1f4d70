#pragma once

#include <QString>

// Pieces of a path. "\" and "/" both count as separators; the results keep
// the separators of the text.

// The text before the last separator; empty when there is none.
QString PathGetFolder(const QString& path);

// The text after the last separator; the whole text when there is none.
QString PathGetFileName(const QString& path);

// The file name without the part from its last dot on: "plan.b" for
// "C:\dir\plan.b.xml", "plan" for "plan". Empty for an empty path, and empty
// when the last dot of the path stands before its last separator (so
// "C:\dir.x\plan" has no title, as the callers have always had it).
QString PathGetTitle(const QString& path);
