// Compiled by ConstDocumentCheck.cmake once per probe, as a part's own file
// is: with the parts' headers and the helpers they may call, never the
// document's header. Each PROBE_* case holds on to a `CQuarnDoc&` (as a part
// made with it, or given it, would) and tries to reach the document through
// it, and must be refused by the compiler; PROBE_READ uses only what a part
// is made with and must compile. All cases share these includes, so a case
// can only fail for its own line.
#include "doc/DocumentSetUp.h"
#include "doc/NewAreaAnswers.h"
#include "doc/RegionAreas.h"
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentPart.h"
#include "doc/parts/DocumentServices.h"

#include "contour/CRegionPolygon.h"
#include "hostside/IHostLink.h"

#include <memory>
#include <vector>

class CQuarnDoc;

class ReachingPart : public DocumentPart
{
public:
    explicit ReachingPart(const DocumentPartContext& context) : DocumentPart(context) {}
    int Reach(CQuarnDoc& kept, CTileArea& area);
};

int ReachingPart::Reach([[maybe_unused]] CQuarnDoc& kept, [[maybe_unused]] CTileArea& area)
{
    [[maybe_unused]] std::vector<std::unique_ptr<CRegionPolygon>> polygons;
    int read = 0;
#if defined(PROBE_READ)
    BuildRegionPolygons(Project(), true, polygons);
    read += ConfirmNewArea(Doc().Ui(), area, 0) ? 1 : 0;
    read += Doc().IsModified() ? 1 : 0;
#elif defined(PROBE_PART_MADE_WITH_DOCUMENT)
    [[maybe_unused]] DocumentHost host(kept);
#elif defined(PROBE_REGION_AREA)
    CreateAreaInRegion(kept, 0, 0);
#elif defined(PROBE_REGION_POLYGONS)
    BuildRegionPolygons(kept, true, polygons);
#elif defined(PROBE_WALL_MARGINS)
    ZoomToWall(kept);
#elif defined(PROBE_DOCUMENT_OPERATION)
    kept.CreateAreaInRegion(0, 0);
#elif defined(PROBE_NEW_AREA_ANSWERS)
    ConfirmNewArea(kept, area, 0);
#elif defined(PROBE_SET_UP_WITH_KEPT_DOCUMENT)
    [[maybe_unused]] DocumentSetUp setUp(kept);
#elif defined(PROBE_HOST_LINK_FACTORY)
    Doc().SetHostLinkFactories([](CQuarnDoc&) { return std::unique_ptr<IHostLink>(); }, nullptr);
#else
#error "no probe case chosen"
#endif
    return read;
}
