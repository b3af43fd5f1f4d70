// Fuzzes the readers of the project file's sections: any bytes that parse as
// XML go through every section reader, on objects made for the one input.

#include "projectfile/EnvironmentXml.h"
#include "projectfile/OutlineListXml.h"
#include "projectfile/PatternListXml.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/ProjectHeaderXml.h"
#include "projectfile/TileAreaListXml.h"
#include "projectfile/TileXml.h"
#include "projectfile/tests/NoDatabaseLookup.h"

#include "order/COrderInfo.h"

#include "area/tests/FakeSnapSources.h"
#include "contour/CAreaContour.h"
#include "environment/CPatternEnvironment.h"
#include "environment/CPaveEnvironment.h"
#include "pattern/CPatternList.h"
#include "records/CCoords.h"
#include "tilelist/CTileList.h"

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

namespace {

void ReadSections(const platform::XmlElement& root)
{
    ProjectRootAttributes attributes;
    ReadRootAttributes(root, attributes);
    ProjectProperties properties;
    ReadPropertiesXml(root, properties);
    COrderInfo order;
    ReadOrderXml(root, order);

    // The readers ask only for the settings (a new pattern's gap) and the
    // catalogue (the picture that stands in for a tile's own); the
    // environments they fill are made with their snaps.
    SnappingRoles host;
    CPaveEnvironment pave(host);
    CPatternEnvironment pattern(host);
    std::list<CCoords> paveStack;
    std::list<CCoords> patternStack;
    EnvironmentContent paveContent;
    EnvironmentContent patternContent;
    if (!ReadPaveEnvironmentXml(root, false, paveContent))
        ApplyPaveEnvironment(std::move(paveContent), pave, paveStack);
    if (!ReadPatternEnvironmentXml(root, patternContent))
        ApplyPatternEnvironment(std::move(patternContent), pattern, patternStack);

    OutlineList walls;
    OutlineList openings;
    ReadOutlineListsXml(root, walls, openings);
    // Host mode compares the stored outlines with the ones the host gave;
    // the ones just read stand in for them.
    CompareOutlineListsXml(root, walls, openings);

    NoDatabaseLookup lookup;
    CTileList tiles(host);
    bool tilesMissing = false;
    ReadTileListXml(root, host, lookup, tiles, tilesMissing);

    CPatternList patterns(host);
    ReadPatternListXml(root, patterns);
    std::vector<LoadedTileArea> areas;
    ReadTileAreaListXml(root, host, tiles, areas);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::XmlDocument document;
    document.setElementLimit(projectfile::kElementLimit);
    if (!document.loadFromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    ReadSections(document.root());
    return 0;
}
