/*
 * Keeps copies of contours in space and lets clients read them through a cursor, the current
 * contour and current point, both counted from 0. SetFrom2D and SetFrom3D fill the contours and,
 * by setting m_hasSet, make the two index setters refuse values out of range. The cursor is not
 * reset by a new fill, so the reading members check it again through CurrentContour and
 * Coordinate.
 */
#include "CPolygon3DWithHoles.h"

#include "HostPointArrays.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CPolygon3DWithHoles::CPolygon3DWithHoles() : DispatchObject(&Members()) {}

const DispatchInterface& CPolygon3DWithHoles::Members()
{
    using K = DispatchKind;
    using Self = CPolygon3DWithHoles;
    // Makes a getter for one of the two cursor fields. The member pointer is captured by value
    // because the handler stays in the static table long after this function has returned.
    const auto index = [](int32_t Self::*current) {
        return [current](DispatchObject& self, DispatchCall& call) {
            call.result = Variant(static_cast<Self&>(self).*current);
            return S_OK;
        };
    };
    // Makes a getter for one coordinate of the current point: 0 for x, 1 for y, 2 for z.
    const auto axis = [](std::size_t coordinate) {
        return [coordinate](DispatchObject& self, DispatchCall& call) {
            call.result = Variant(static_cast<Self&>(self).Coordinate(coordinate));
            return S_OK;
        };
    };
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IPolygon3DWithHoles"),
        {
            {"ConturCount", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(int32_t(static_cast<Self&>(self).m_contours.size()));
                 return S_OK;
             }},
            {"CurrentContur", K::PropertyGet, index(&Self::m_currentContour)},
            {"CurrentContur", K::PropertyPut, Handler(&Self::PutCurrentContour)},
            {"PointCount", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 const Contour* contour = static_cast<Self&>(self).CurrentContour();
                 call.result = Variant(contour ? int32_t(contour->size()) : 0);
                 return S_OK;
             }},
            {"CurrentPoint", K::PropertyGet, index(&Self::m_currentPoint)},
            {"CurrentPoint", K::PropertyPut, Handler(&Self::PutCurrentPoint)},
            {"x", K::PropertyGet, axis(0)},
            {"y", K::PropertyGet, axis(1)},
            {"z", K::PropertyGet, axis(2)},
            {"GetContur", K::Method, Handler(&Self::GetContourArray)},
        });
    return table;
}

const CPolygon3DWithHoles::Contour* CPolygon3DWithHoles::CurrentContour() const
{
    // With two contours only 0 and 1 pass. On an object without contours even the initial index 0
    // fails, so callers must expect null.
    if (m_currentContour < 0 || std::size_t(m_currentContour) >= m_contours.size())
        return nullptr;
    // Points into m_contours, so it is valid only until the next SetFrom2D or SetFrom3D clears
    // them.
    return &m_contours[std::size_t(m_currentContour)];
}

// A point index kept from another contour may be out of this one's range.
float CPolygon3DWithHoles::Coordinate(std::size_t axis) const
{
    const Contour* contour = CurrentContour();
    if (!contour || m_currentPoint < 0 || std::size_t(m_currentPoint) >= contour->size())
        return 0.0f;
    // The axis itself is not checked; the member table passes only 0, 1 and 2.
    return (*contour)[std::size_t(m_currentPoint)][axis];
}

HRESULT CPolygon3DWithHoles::PutCurrentContour(DispatchCall& call)
{
    const int32_t index = call.arguments[0].AsI4();
    if (m_hasSet && (index < 0 || std::size_t(index) >= m_contours.size()))
        return DISP_E_BADINDEX;
    // The current point stays as it is. Going from point 4 of a five-point contour to a contour of
    // three points makes x, y and z read 0 until a new point is set.
    m_currentContour = index;
    return S_OK;
}

HRESULT CPolygon3DWithHoles::PutCurrentPoint(DispatchCall& call)
{
    const int32_t index = call.arguments[0].AsI4();
    const Contour* contour = CurrentContour();
    // The limit is that of the current contour, so once a set is given clients choose the contour
    // first and then the point.
    if (m_hasSet && (!contour || index < 0 || std::size_t(index) >= contour->size()))
        return DISP_E_BADINDEX;
    m_currentPoint = index;
    return S_OK;
}

// x, y, z per point; empty without a valid current contour.
static_assert(sizeof(CPolygon3DWithHoles::Contour::value_type) == 3 * sizeof(float));
HRESULT CPolygon3DWithHoles::GetContourArray(DispatchCall& call)
{
    call.result = Variant();
    // Hands the points over as one flat run of floats, four points giving 12, which works because
    // the assertion above rules out padding. An empty vector has no front(), hence the null
    // pointer with length 0.
    if (const Contour* contour = CurrentContour())
        call.result = FloatArray(contour->empty() ? nullptr : contour->front().data(), contour->size() * 3);
    return S_OK;
}

// A contour without its point array counts no points.
void CPolygon3DWithHoles::SetFrom2D(const PlanPolygonWithHoles& polygon, float z)
{
    m_hasSet = true;
    m_contours.clear();
    for (int32_t c = 0; c < polygon.contourCount; ++c) {
        const float* points = polygon.contours ? polygon.contours[c] : nullptr;
        const int32_t count = points && polygon.pointCounts ? polygon.pointCounts[c] : 0;
        // Added even when it gets no points, so that contour indexes stay the same as the host's.
        Contour& contour = m_contours.emplace_back();
        // The source holds x, y pairs: point 2 is read from points[4] and points[5], and z is the
        // same for the whole polygon.
        for (int32_t i = 0; i < count; ++i)
            contour.push_back({points[2 * i], points[2 * i + 1], z});
    }
}

void CPolygon3DWithHoles::SetFrom3D(int32_t contourCount, const float* const* contours, const int32_t* pointCounts)
{
    m_hasSet = true;
    // Earlier contours go, but the cursor stays and may now lie beyond the new ones.
    m_contours.clear();
    for (int32_t c = 0; c < contourCount; ++c) {
        const float* points = contours ? contours[c] : nullptr;
        const int32_t count = points && pointCounts ? pointCounts[c] : 0;
        Contour& contour = m_contours.emplace_back();
        // Here the source holds triples: point 2 is read from points[6], points[7] and points[8].
        for (int32_t i = 0; i < count; ++i)
            contour.push_back({points[3 * i], points[3 * i + 1], points[3 * i + 2]});
    }
}

} // namespace dmconn
