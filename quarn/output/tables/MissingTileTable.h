#pragma once

#include "ShownTable.h"

class CMissingTileList;

// The tiles not found in their databases as their dialog shows them: one
// row of 13 cells per use, from the list's head, with the reasons of the
// tile's not-found bits. Without a list the table has its captions only.
ShownTable BuildMissingTileTable(const CMissingTileList* list);
