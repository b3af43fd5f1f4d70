#pragma once

#include "arealist/CTileAreaList.h"
#include "contour/OutlineList.h"
#include "environment/CPatternEnvironment.h"
#include "environment/CPaveEnvironment.h"
#include "pattern/CPatternList.h"
#include "records/CCoords.h"
#include "undobuffer/CUndoBuffer.h"

#include <cstdint>
#include <list>

class CAreaContour;
struct EngineRoles;
class ITileAreaListHost;

// What one tiling project is: its walls and openings, tile areas, patterns,
// the two drawing environments, the workspaces (model units) and the undo
// buffer. The document owns one; a new or loaded project
// replaces its content.
struct ProjectContent
{
    static constexpr int32_t kDefaultWorkspaceWidth = 4040;
    static constexpr int32_t kDefaultWorkspaceHeight = 2640;
    // The margin around a wall.
    static constexpr int32_t kWorkspaceMargin = 20;

    ProjectContent(const EngineRoles& host, ITileAreaListHost& areaHost);
    ProjectContent(const ProjectContent&) = delete;
    ProjectContent& operator=(const ProjectContent&) = delete;

    CPatternList patterns;
    CPatternEnvironment patternEnv;
    CTileAreaList tileAreas;
    CPaveEnvironment paveEnv;
    int32_t workspaceWidth = kDefaultWorkspaceWidth;
    int32_t workspaceHeight = kDefaultWorkspaceHeight;
    int32_t patternWorkspaceWidth = 3000;
    int32_t patternWorkspaceHeight = 3000;
    OutlineList openings;
    OutlineList walls;
    // Not owned: outlines of the lists above, or null.
    const CAreaContour* pickedWall = nullptr;
    PartPointer<CAreaContour*> selectedOpening;
    // The coordinate stacks of laying and of pattern design.
    std::list<CCoords> paveCoords;
    std::list<CCoords> patternCoords;
    // Records areas and patterns of the lists above.
    CUndoBuffer undo;
    // The project has no file yet (new, or recovered from an autosave copy).
    bool noFile = true;
    // Some of the loaded file's tiles were not found in their databases.
    bool tilesMissing = false;
    // Pattern files that could not be read by the last load.
    int32_t patternFileFailures = 0;
};
