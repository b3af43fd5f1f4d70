#pragma once

#include <QString>

// What the tile form takes for a tile's size and its corner cut, in
// millimetres: its number fields hold 0 to kTileFormLargestMm with
// kTileFormDecimals decimals, and a tile without width or height is not
// added. Every way a tile enters a catalogue (the XML import, the picture
// importer) keeps to the same rule, so every stored tile can be saved again
// from the form.
constexpr double kTileFormLargestMm = 5000.0;
constexpr int kTileFormDecimals = 2;
// The smallest width or height the fields show (one in their last decimal).
constexpr double kTileFormSmallestSideMm = 0.01;

// A width or height the form would keep: finite, not above the largest, and
// not so small that the fields' decimals show it as 0 (a tile of no width or
// height is refused).
bool IsTileFormSide(double millimetres);
// A cut (chamfer or its legs) the form would keep: finite, 0 to the largest.
bool IsTileFormCut(double millimetres);
// Millimetres as the Czech form shows them ("0,01", "5000"), for messages.
QString TileFormMillimetres(double millimetres);
