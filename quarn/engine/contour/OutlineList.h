#pragma once

#include "contour/CAreaContour.h"
#include "kernel/PartPointer.h"

#include <memory>
#include <vector>

// Outlines in their order (the document's walls or openings); the list owns
// them, and a const list gives const outlines.
using OutlineList = std::vector<PartPointer<std::unique_ptr<CAreaContour>>>;
