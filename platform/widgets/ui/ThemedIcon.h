#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// The desktop theme's icon of that name when the theme has one that draws
// something, else the program's own picture. A machine without an icon
// theme (or with a theme that lists the name but paints nothing) shows the
// program's picture, never an empty square.
QIcon ThemedIcon(const QString& themeName, const QIcon& ownPicture);

} // namespace platform
