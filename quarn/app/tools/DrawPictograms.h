#pragma once

#include <QString>

// The buttons' pictures that the program shows when the desktop's icon theme
// has none, drawn into <folder>/bitmaps/<id>.png. False when a file could
// not be written.

// The launcher dialogs' 48 x 48 pictures with transparency: new project 236
// and new project list 280, open 218 and open list 281, open the last
// project 237, end the program 308, back up the project list 282.
bool DrawLauncherPictograms(const QString& folder);

// The tile panel's 24 x 24 button pictures on the colour each button shows
// transparent: primary tile 251, secondary tile 252, lay with the pattern
// 253, decor 250 and pattern tile replaced 277 (on yellow), dock right 275
// and left 276 (on magenta), show 152 and hide 153 the characteristics (on
// white).
bool DrawTilePanelPictograms(const QString& folder);
