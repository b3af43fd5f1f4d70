#pragma once

#include "contour/CAreaContour.h"

#include <memory>
#include <vector>

// Outlines in their order (the document's walls or openings); the list owns
// them.
using OutlineList = std::vector<std::unique_ptr<CAreaContour>>;
