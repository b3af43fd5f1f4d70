#pragma once

#include <cstdint>

// Colour 0x00BBGGRR of a colour index of the drawing exchange format (ACI);
// the sign of the index is ignored. 256 ("by layer") gives 0xFFFFFFFF, no
// colour. Index 0 and indices above 256 have no colour of their own and give
// 0xFFFFFFFF as well.
uint32_t DxfColorToRgb(int32_t index);
