#pragma once

#include <list>

class CCoords;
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

// What the file holds is read into the environment and the stack; a missing
// element changes nothing below it. A `Raster` resets the environment (its
// helper lines and snap caches go, its raster stays) and then sets the
// raster; a step of 0 or less cannot be drawn and keeps the previous step.
// The file's helper lines are appended after those the environment holds.
// A `CoordsList` replaces the stack in the file's order, without the size
// limit of pushing.
// wallsFromFile is false when the walls come from the host: helper lines
// made from the host are then left out, since the host makes them anew.
void ReadPaveEnvironmentXml(const platform::XmlElement& root, CPaveEnvironment& environment,
                            std::list<CCoords>& stack, bool wallsFromFile);
void ReadPatternEnvironmentXml(const platform::XmlElement& root, CPatternEnvironment& environment,
                               std::list<CCoords>& stack);
