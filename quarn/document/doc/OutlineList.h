#pragma once

#include "contour/CAreaContour.h"

#include <memory>
#include <vector>

// The document's wall or opening outlines in their order; the list owns them.
using OutlineList = std::vector<std::unique_ptr<CAreaContour>>;
