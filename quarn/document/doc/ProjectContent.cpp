#include "doc/ProjectContent.h"

ProjectContent::ProjectContent(IEngineHost& host, ITileAreaListHost& areaHost)
    : patterns(host), patternEnv(host), tileAreas(host, areaHost), paveEnv(host), undo(tileAreas, patterns)
{
}
