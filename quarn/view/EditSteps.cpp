/*
 * Defines constructor and destructor where the types held by unique_ptr are complete, as deleting
 * them requires.
 */
#include "EditSteps.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "environment/CHLine.h"

EditSteps::EditSteps() = default;
EditSteps::~EditSteps() = default;
