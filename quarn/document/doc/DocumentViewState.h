#pragma once

#include <QRect>

#include <cstdint>

// How the document is shown, kept with it between views and sessions: the
// view window's place, which bars are shown, the reductions of the exported
// pictures and the tile panel's placement step.
struct DocumentViewState
{
    QRect windowRect;
    // Shown state of the bars: pattern, quick operations, database,
    // coordinate stack, basic operations, decor, numeric input.
    bool patternBarShown = false;
    bool quickBarShown = true;
    bool databaseBarShown = true;
    bool coordBarShown = true;
    bool basicBarShown = true;
    bool decorBarShown = true;
    bool numericBarShown = true;
    int32_t placementStep = 5;
    // Divisors of the area, pattern and project pictures' scale.
    int32_t areaPictureScale = 1;
    int32_t patternPictureScale = 1;
    int32_t projectPictureScale = 1;
    // A picture of the project is being drawn (not the screen).
    bool exportDrawing = false;
};
