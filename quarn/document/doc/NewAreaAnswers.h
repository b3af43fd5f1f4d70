#pragma once

#include <cstdint>

class CTileArea;
namespace platform {
class UiServices;
}

// Answers a finding of CQuarnDoc::ValidateNewArea with its message (strings
// 71 to 74): true when the area stays. Yes to 71 exempts it from the wall
// crop.
bool ConfirmNewArea(platform::UiServices& ui, CTileArea& area, int32_t finding);
