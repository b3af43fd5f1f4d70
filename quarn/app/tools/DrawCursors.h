#pragma once

#include <QString>

// Draws the design view's 28 cursors into <folder>/cursors/<id>.png, 32 x 32
// with transparency; each file's text keys HotSpotX and HotSpotY give its
// hot spot. False when a file could not be written.
bool DrawViewCursors(const QString& folder);
