/*
 * Keeps an ordered list of shared point objects, filled by clients through dispatch or by C++
 * callers directly. The client's calls check their arguments, append and then run the change
 * callback, while AddPoint and SetPoints leave the callback alone. A coordinate changed on a point
 * already in the list does not run it either: it shows in that point's modified flag, which
 * IsModified looks for and TakePoints clears.
 */
#include "CPoint2DCollection.h"

#include "DrawableValues.h"
#include "ObjectArguments.h"

#include "DomalTypeLibrary.h"

#include <algorithm>

namespace dmconn {

using namespace platform;

CPoint2DCollection::CPoint2DCollection() : EnumerableCollection(&Members()) {}

const DispatchInterface& CPoint2DCollection::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IPoint2DCollection"),
        {
            {"Count", K::PropertyGet, Handler(&CPoint2DCollection::GetCount)},
            {"_NewEnum", K::PropertyGet, Handler(&CPoint2DCollection::NewEnum)},
            {"Add", K::Method, Handler(&CPoint2DCollection::Add)},
            {"AddPoint", K::Method, Handler(&CPoint2DCollection::AddPointMember)},
            {"Item", K::Method, Handler(&CPoint2DCollection::GetItemInRange)},
        });
    return table;
}

Ref<DispatchObject> CPoint2DCollection::Item(int32_t index) const
{
    // Indexes start at 1: with three points, 1 gives m_points[0], and 0 or 4 gives an empty Ref.
    // The lower bound is tested before the cast, so a negative index cannot wrap to a huge one.
    return index >= 1 && index <= Count() ? Ref<DispatchObject>(m_points[std::size_t(index) - 1])
                                          : Ref<DispatchObject>();
}

void CPoint2DCollection::AddPoint(float x, float y)
{
    Ref<CPoint2DObject> point(new CPoint2DObject);
    // SetXY leaves the flag clear, so a point added here does not make IsModified true.
    point->SetXY(x, y);
    m_points.push_back(point);
}

std::vector<float> CPoint2DCollection::GetPoints() const
{
    std::vector<float> pairs;
    pairs.reserve(m_points.size() * 2);
    for (const Ref<CPoint2DObject>& point : m_points) {
        pairs.push_back(point->X());
        pairs.push_back(point->Y());
    }
    return pairs;
}

std::vector<float> CPoint2DCollection::TakePoints()
{
    // Sized rather than reserved, because GetXY writes through pointers into existing elements:
    // point 2 fills places 4 and 5.
    std::vector<float> pairs(m_points.size() * 2);
    for (std::size_t i = 0; i < m_points.size(); ++i)
        m_points[i]->GetXY(&pairs[2 * i], &pairs[2 * i + 1]);
    return pairs;
}

void CPoint2DCollection::SetPoints(int32_t count, const float* pairs)
{
    // A negative count is taken as 0 and empties the list, in which case pairs is not read.
    // Otherwise pairs must hold twice count floats.
    const std::size_t n = std::size_t(std::max(count, 0));
    if (n != m_points.size()) {
        m_points.clear();
        for (std::size_t i = 0; i < n; ++i)
            m_points.emplace_back(new CPoint2DObject);
    }
    for (std::size_t i = 0; i < n; ++i)
        m_points[i]->SetXY(pairs[2 * i], pairs[2 * i + 1]);
}

bool CPoint2DCollection::IsModified() const
{
    return std::any_of(m_points.begin(), m_points.end(),
                       [](const Ref<CPoint2DObject>& point) { return point->IsModified(); });
}

// Only the library's own points: a client's object is no point of this list.
HRESULT CPoint2DCollection::Add(DispatchCall& call)
{
    CPoint2DObject* point = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IPoint2D", &point); refusal != S_OK)
        return refusal;
    // The list shares the client's object instead of copying its coordinates, so later puts on
    // that object change this point too.
    m_points.emplace_back(point);
    // Runs after the append, so the listener finds the new point in the list. Calling an unset
    // std::function would throw, hence the test.
    if (m_changed)
        m_changed();
    return S_OK;
}

// A point a drawing cannot show is refused: the list is drawn as an
// element's outline or marks, and given to the host as a plan outline.
HRESULT CPoint2DCollection::AddPointMember(DispatchCall& call)
{
    const float x = call.arguments[0].AsR4();
    const float y = call.arguments[1].AsR4();
    // Both coordinates are tested before anything is added, so a refused call changes nothing and
    // tells no one.
    if (!drawable::IsDrawableFloat(x, drawable::kLargestPlanValue)
        || !drawable::IsDrawableFloat(y, drawable::kLargestPlanValue))
        return E_INVALIDARG;
    AddPoint(x, y);
    if (m_changed)
        m_changed();
    return S_OK;
}

} // namespace dmconn
