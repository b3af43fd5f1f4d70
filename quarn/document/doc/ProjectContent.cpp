/*
 * Builds the lists before the undo buffer that refers to them.
 */
#include "doc/ProjectContent.h"

ProjectContent::ProjectContent(const EngineRoles& host, ITileAreaListHost& areaHost)
    : patterns(host), patternEnv(host), tileAreas(host, areaHost), paveEnv(host), undo(tileAreas, patterns)
{
}
