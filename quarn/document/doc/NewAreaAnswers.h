#pragma once

#include <cstdint>

class CQuarnDoc;
class CTileArea;

// Answers a finding of CQuarnDoc::ValidateNewArea with its message (strings
// 71 to 74): true when the area stays. Yes to 71 exempts it from the wall
// crop.
bool ConfirmNewArea(CQuarnDoc& doc, CTileArea& area, int32_t finding);
