/*
 * Answers a caller's reads of one wall layer by asking the host at the moment of each read. The
 * property gets share one path: Getter wraps a small conversion, ReadLayer fills a fresh record
 * through the host, and the conversion picks one field of it. SetWall and SetIndex have to come
 * before the first read, because without a wall every get succeeds but yields no value.
 */
#include "CWallLayer.h"

#include "CWall.h"
#include "HostPointArrays.h"
#include "WallLayerHatch.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
HRESULT Refused(DispatchObject&, DispatchCall&) { return E_NOTIMPL; }
} // namespace

CWallLayer::CWallLayer() : DispatchObject(&Members()) { LoadWallLayerHatch(); }

// The conversion is a plain function pointer, which is why the lambdas in the table capture
// nothing. The handler keeps its own copy of it, so it stays usable in the static table after this
// call has returned.
DispatchHandler CWallLayer::Getter(Variant (*convert)(const Layer&))
{
    return [convert](DispatchObject& self, DispatchCall& call) {
        Layer layer;
        // When the read fails, the result is left untouched and the call still succeeds, so a
        // caller gets no error for a layer that has gone.
        if (static_cast<CWallLayer&>(self).ReadLayer(&layer))
            call.result = convert(layer);
        return S_OK;
    };
}

// Every put is refused: the layers come from the host's wall catalogue.
const DispatchInterface& CWallLayer::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IWallLayer"),
        {
            {"Name", K::PropertyPut, &Refused},
            {"Name", K::PropertyGet, Getter([](const Layer& layer) { return Variant(FromHostText(layer.name)); })},
            {"Thickness", K::PropertyPut, &Refused},
            {"Thickness", K::PropertyGet, Getter([](const Layer& layer) { return Variant(layer.thickness); })},
            {"Supporting", K::PropertyPut, &Refused},
            {"Supporting", K::PropertyGet, Getter([](const Layer& layer) { return Variant(layer.supporting != 0); })},
            {"HatchID", K::PropertyPut, &Refused},
            {"HatchID", K::PropertyGet, Getter([](const Layer& layer) { return Variant(HatchText(layer.hatch)); })},
            {"HatchColor", K::PropertyPut, &Refused},
            {"HatchColor", K::PropertyGet, Getter([](const Layer& layer) { return Variant(layer.hatchColour); })},
            {"Material", K::PropertyPut, &Refused},
            {"Material", K::PropertyGet, Getter([](const Layer& layer) { return Variant(layer.material); })},
            {"GetPolygons2D", K::Method, Handler(&CWallLayer::GetPolygons2D)},
        });
    return table;
}

bool CWallLayer::ReadLayer(Layer* layer) const
{
    // Handle 0 covers both a layer without a wall and a wall that is not in the host. A default
    // wall's handle of -1 passes the test, so the host is asked about it.
    const int32_t wall = m_wall ? m_wall->HostHandle() : 0;
    if (wall == 0)
        return false;
    // The host call takes this array as its last argument; its contents are not read here.
    int32_t unused[3] = {};
    return CallHostSlot<int32_t>(HostModelCallbacks, kLayerSlot, wall, m_index, &layer->name, &layer->thickness,
                                 &layer->hatch, &layer->hatchColour, &layer->material, &layer->supporting,
                                 unused) != 0;
}

HRESULT CWallLayer::GetPolygons2D(DispatchCall& call)
{
    const int32_t wall = m_wall ? m_wall->HostHandle() : 0;
    if (wall == 0)
        return S_OK;
    uint32_t count = 0;
    int32_t* pointCounts = nullptr;
    float* points = nullptr;
    if (CallHostSlot<int32_t>(HostModelCallbacks, kPolygonsSlot, wall, m_index, &count, &pointCounts, &points) == 0)
        return S_OK;
    return TakeHostPolygons(int32_t(count), pointCounts, points, &call.result);
}

} // namespace dmconn
