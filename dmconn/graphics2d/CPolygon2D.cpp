#include "CPolygon2D.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CPolygon2D::CPolygon2D() : DispatchObject(&Members()) {}

const DispatchInterface& CPolygon2D::Members()
{
    static const DispatchInterface table = typelib::BuildDispatchInterface(*typelib::FindInterface("IPolygon2D"), {});
    return table;
}

std::vector<float> CPolygon2D::GetPointArray() const { return m_points ? m_points->GetPoints() : std::vector<float>(); }

void CPolygon2D::SetPointArray(int32_t count, const float* pairs)
{
    if (!m_points)
        m_points = Ref<CPoint2DCollection>(new CPoint2DCollection);
    m_points->SetPoints(count, pairs);
}

} // namespace dmconn
