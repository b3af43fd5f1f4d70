#pragma once

#include <QList>

// The default places of the main frame's tool bars: rows from the top, each
// a list of bar ids from the left. A display wider than 1024 pixels gets
// four rows, a narrower one five.
QList<QList<int>> DefaultBarRows(int displayWidth);
