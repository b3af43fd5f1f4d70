/*
 * Lets clients read a free banister: its catalogue name, the length of its 3D polygon and the
 * polygon's points. The geometry members fetch the points from the host by handle on each call,
 * and the name is looked up from an origin that the host supplies. Handle -1 never reaches the
 * host in these three members and gives an empty name, a zero length or an empty point list.
 */
#include "CBanister.h"

#include "BalconyRecords.h"
#include "BanisterOrigin.h"
#include "HostPointArrays.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CBanister::CBanister() : CModelObject(&Members(), kSlots, 0) { BindBanisterOrigin(); }

const DispatchInterface& CBanister::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IBanister"),
        {
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"CatalogName", K::PropertyGet, Handler(&CBanister::CatalogName)},
            {"PolygonLength", K::PropertyGet, Handler(&CBanister::PolygonLength)},
            {"Polygon3D", K::Method, Handler(&CBanister::Polygon3D)},
        });
    return table;
}

HRESULT CBanister::CatalogName(DispatchCall& call)
{
    // The empty string is set first, so it stands as the result both for handle -1, which
    // succeeds, and for a failed lookup, which returns E_FAIL.
    call.result = Variant(QString());
    if (HostHandle() == -1)
        return S_OK;
    int32_t value = 0;
    BanisterOrigin origin{};
    // The slot writes two outputs; only the origin's reference is needed to find the name.
    CallHostSlot<void>(HostModelCallbacks, kOriginSlot, HostHandle(), &value, &origin);
    const std::optional<QString> name = BanisterCatalogName(origin.reference);
    if (!name)
        return E_FAIL;
    call.result = Variant(*name);
    return S_OK;
}

HRESULT CBanister::PolygonLength(DispatchCall& call)
{
    // Both branches must be float, hence 0.0f, so the property has the same type with or without a
    // host banister.
    call.result = Variant(HostHandle() == -1 ? 0.0f : PolylineLength(HostPolyline3D(kPolygonSlot, HostHandle())));
    return S_OK;
}

HRESULT CBanister::Polygon3D(DispatchCall& call)
{
    const std::vector<float> points =
        HostHandle() == -1 ? std::vector<float>() : HostPolyline3D(kPolygonSlot, HostHandle());
    // Points lie in the vector as x, y, z triples: 9 floats are passed on as 3 points.
    call.result = PointTripleArray(points.data(), int32_t(points.size() / 3));
    return S_OK;
}

} // namespace dmconn
