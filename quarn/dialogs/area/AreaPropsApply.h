#pragma once

#include "AreaChangeMask.h"

class CQuarnDoc;
class CTileArea;

// What the area dialog's OK gives the edited area once the settings were
// accepted: one undo record (category 1, the change mask, the old values
// of what the mask names) added to the document's buffer, the working
// copy's values copied over, the decors taken out when the laying kind
// changed (not between one and two tiles), and the laying kind applied
// with the pattern uses moved. emptyBuffer: no page recorded anything yet.
void ApplyAreaChanges(CQuarnDoc& document, CTileArea& area, const CTileArea& copy, const AreaChange& change,
                      const AreaPageState& pages, bool emptyBuffer);
