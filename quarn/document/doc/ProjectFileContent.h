#pragma once

#include "projectfile/EnvironmentXml.h"
#include "projectfile/ProjectHeaderXml.h"
#include "projectfile/TileAreaListXml.h"
#include "projectfile/TileXml.h"

#include "contour/OutlineList.h"
#include "pattern/CPatternList.h"

#include <memory>
#include <optional>
#include <vector>

// What a project file holds, read in full before any of it replaces the open
// project: a file refused part-way leaves the project untouched. (The order
// is read straight into the project once the file is accepted: nothing in
// it can refuse the file.)
struct ProjectFileContent
{
    ProjectRootAttributes root;
    // Present when the file has `Properties`.
    std::optional<ProjectProperties> properties;
    EnvironmentContent pave;
    EnvironmentContent pattern;
    // The tiles of `TileList` that the areas name, by position;
    // tilesMissing: some tiles (used or not) were built from their
    // elements, not taken from their databases.
    FileTiles tiles;
    bool tilesMissing = false;
    // The tile areas in file order, with copies of the tiles they name.
    std::vector<LoadedTileArea> areas;
    OutlineList walls;
    OutlineList openings;
    // The patterns of `PatternList`, named and empty: their files are read
    // once the project is accepted. patternIds: the file's pattern ids that
    // were renumbered, for the tile areas that name them.
    std::unique_ptr<CPatternList> patterns;
    PatternIdMap patternIds;
};
