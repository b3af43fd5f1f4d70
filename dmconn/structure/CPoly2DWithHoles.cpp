/*
 * Lets clients build plan polygons from an outer point list and numbered holes, and gather such
 * polygons in a list that grows at its end. Client arguments are first checked by
 * PointListArgument or OwnObjectArgument, so a refused one leaves the stored lists as they were.
 * Indexes count from 1 for clients and from 0 in the vectors, and the shift between them happens
 * here.
 */
#include "CPoly2DWithHoles.h"

#include "ObjectArguments.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {

// A point list argument: null, or one of the library's (E_INVALIDARG for
// any other object).
HRESULT PointListArgument(const Variant& argument, Ref<CPoint2DCollection>* points)
{
    *points = {};
    // Without an object the call succeeds with an empty Ref: PutContur then clears the contour,
    // and PutHole stores a null hole that still counts in Count.
    if (!argument.AsObject())
        return S_OK;
    CPoint2DCollection* own = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(argument, "IPoint2DCollection", &own); refusal != S_OK)
        return refusal;
    *points = Ref<CPoint2DCollection>(own);
    return S_OK;
}

} // namespace

CPoly2DWithHoles::CPoly2DWithHoles() : EnumerableCollection(&Members()) {}

const DispatchInterface& CPoly2DWithHoles::Members()
{
    using K = DispatchKind;
    // Built once, on the first call, and shared by all instances. The constructor passes on its
    // address, so the table has to outlive this call.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IPoly2DWithHoles"),
        {
            {"Contur", K::PropertyGet, Handler(&CPoly2DWithHoles::GetContur)},
            {"Contur", K::PropertyPut, Handler(&CPoly2DWithHoles::PutContur)},
            {"Count", K::PropertyGet, Handler(&CPoly2DWithHoles::GetCount)},
            {"_NewEnum", K::PropertyGet, Handler(&CPoly2DWithHoles::NewEnum)},
            {"Item", K::Method, Handler(&CPoly2DWithHoles::GetItemInRange)},
            {"SetHole", K::Method, Handler(&CPoly2DWithHoles::PutHole)},
        });
    return table;
}

bool CPoly2DWithHoles::SetHole(int32_t index, Ref<CPoint2DCollection> hole)
{
    if (index < 1 || index > Count() + 1)
        return false;
    // With two holes stored, 3 appends, and 1 or 2 replaces m_holes[0] or m_holes[1]; 0 and 4 were
    // turned away above, so no gap can arise.
    if (index == Count() + 1)
        m_holes.push_back(std::move(hole));
    else
        m_holes[std::size_t(index) - 1] = std::move(hole);
    return true;
}

Ref<DispatchObject> CPoly2DWithHoles::Item(int32_t index) const
{
    // The range is tested before the cast, as index 0 would wrap round to a huge position. A null
    // result can also be a hole that was stored as null.
    return index >= 1 && index <= Count() ? Ref<DispatchObject>(m_holes[std::size_t(index) - 1]) : Ref<DispatchObject>();
}

HRESULT CPoly2DWithHoles::GetContur(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>(m_contur));
    return S_OK;
}

HRESULT CPoly2DWithHoles::PutContur(DispatchCall& call)
{
    Ref<CPoint2DCollection> contur;
    if (const HRESULT refusal = PointListArgument(call.arguments[0], &contur); refusal != S_OK)
        return refusal;
    // Keeps a reference to the client's list and not a copy of its points, so later changes to
    // that list show in this polygon too.
    m_contur = contur;
    return S_OK;
}

HRESULT CPoly2DWithHoles::PutHole(DispatchCall& call)
{
    Ref<CPoint2DCollection> hole;
    // The list is checked before the index, so when both are wrong the client gets the refusal of
    // the list and not DISP_E_BADINDEX.
    if (const HRESULT refusal = PointListArgument(call.arguments[1], &hole); refusal != S_OK)
        return refusal;
    return SetHole(call.arguments[0].AsI4(), hole) ? S_OK : DISP_E_BADINDEX;
}

CPoly2DWithHolesCollection::CPoly2DWithHolesCollection() : EnumerableCollection(&Members()) {}

const DispatchInterface& CPoly2DWithHolesCollection::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IPoly2DWithHolesCollection"),
        {
            {"Count", K::PropertyGet, Handler(&CPoly2DWithHolesCollection::GetCount)},
            {"_NewEnum", K::PropertyGet, Handler(&CPoly2DWithHolesCollection::NewEnum)},
            {"Item", K::Method, Handler(&CPoly2DWithHolesCollection::GetItemInRange)},
            {"Add", K::Method, Handler(&CPoly2DWithHolesCollection::AddPolygon)},
        });
    return table;
}

Ref<DispatchObject> CPoly2DWithHolesCollection::Item(int32_t index) const
{
    return index >= 1 && index <= Count() ? Ref<DispatchObject>(m_polygons[std::size_t(index) - 1])
                                          : Ref<DispatchObject>();
}

// Only the library's own polygons: their points are read without asking the client.
HRESULT CPoly2DWithHolesCollection::AddPolygon(DispatchCall& call)
{
    CPoly2DWithHoles* polygon = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IPoly2DWithHoles", &polygon); refusal != S_OK)
        return refusal;
    // There is no test for duplicates: a polygon added twice fills two places and is counted
    // twice.
    Add(Ref<CPoly2DWithHoles>(polygon));
    return S_OK;
}

} // namespace dmconn
