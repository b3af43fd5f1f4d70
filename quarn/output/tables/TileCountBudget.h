#pragma once

#include "ShownTable.h"

class CBrandLinkList;
class CTileCountList;

// The budget of counted tiles (a project file, a host object, a host
// project) as its dialog shows it: the summary's 13 columns, a row per record
// with pieces, in list order. The maker of each shown row goes into brands,
// its web address read from the record's catalogue file. Without a list the
// table has its captions only.
ShownTable BuildTileCountBudget(const CTileCountList* counts, CBrandLinkList& brands);
