#pragma once

class CTileArea;
class CTileAreaList;

// The area is linked into the list's chain (compared by address only, so
// that a deleted area can be asked about safely).
bool IsInAreaList(const CTileAreaList& list, const CTileArea* area);
