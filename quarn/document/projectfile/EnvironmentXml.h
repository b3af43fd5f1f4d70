#pragma once

#include "projectfile/LoadRefusal.h"

#include "environment/CHLine.h"
#include "records/CCoords.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class CPatternEnvironment;
class CPaveEnvironment;

namespace platform {
class XmlElement;
}

// The drawing environments of a project file: `PaveEnvironment` for laying
// mode and `PatternEnvironment` for pattern design, each with its `Raster`,
// its `HLineList` and the mode's coordinate stack as `CoordsList`. A stack
// is the document's list of entries, the most recent at the front.

// Appends the element to the root. Every helper line is written, head to
// tail; in laying mode with its `isDomal` flag.
void WritePaveEnvironmentXml(platform::XmlElement& root, const CPaveEnvironment& environment,
                             const std::list<CCoords>& stack);
void WritePatternEnvironmentXml(platform::XmlElement& root, const CPatternEnvironment& environment,
                                const std::list<CCoords>& stack);

// What the file holds for one environment, read but not yet applied: a
// refused file leaves the environments as they were.
struct EnvironmentContent
{
    struct Raster
    {
        // Steps that can be drawn (1 to projectfile::kCoordinateLimit); none
        // keeps the environment's step.
        std::optional<int32_t> stepX;
        std::optional<int32_t> stepY;
        int32_t refX = 0;
        int32_t refY = 0;
    };
    std::optional<Raster> raster;
    std::vector<std::unique_ptr<CHLine>> lines;
    // Present exactly when the file has a `CoordsList`.
    std::optional<std::list<CCoords>> stack;
};

// A missing element leaves everything below it out of the content. Every
// point (helper line, raster reference, stack entry) must lie within
// projectfile::kCoordinateLimit and an environment may hold at most
// projectfile::kHelperLineLimit helper lines; otherwise the file is refused.
// wallsFromFile is false when the walls come from the host: helper lines
// made from the host are then left out, since the host makes them anew.
LoadRefusal ReadPaveEnvironmentXml(const platform::XmlElement& root, bool wallsFromFile, EnvironmentContent& content);
LoadRefusal ReadPatternEnvironmentXml(const platform::XmlElement& root, EnvironmentContent& content);

// Applies what was read. A raster resets the environment (its helper lines
// and snap caches go, its raster stays) and then sets the raster; a step
// left out keeps the previous step. The file's helper lines are appended
// after those the environment holds. A stack replaces the mode's stack in
// the file's order, without the size limit of pushing.
void ApplyPaveEnvironment(EnvironmentContent content, CPaveEnvironment& environment, std::list<CCoords>& stack);
void ApplyPatternEnvironment(EnvironmentContent content, CPatternEnvironment& environment,
                             std::list<CCoords>& stack);
