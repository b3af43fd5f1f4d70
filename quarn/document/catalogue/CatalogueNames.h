#pragma once

#include <QStringList>

#include <cstdint>
#include <vector>

// Sorts the names of a catalogue box ascending, comparing UTF-16 code units
// with regard to case (an upper-case B before a lower-case a); the ids move
// with their names and equal names keep their order. 0, or -2 with both
// untouched when the two lists differ in length.
int32_t SortCatalogueNames(std::vector<int32_t>& ids, QStringList& names);
