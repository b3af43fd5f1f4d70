/*
 * Keeps a polygon's points in a collection object and copies them into the element record's buffer
 * when they are due there. Points reach the record by three routes: the callback of the list made
 * by GetPointsMember, FlushPendingState for changes that were held back, and the import. All three
 * end in CopyPointsInto, which manages the buffer's memory. Without a record the polygon still
 * works as a plain holder of points.
 */
#include "CPolygon2D.h"

#include "MatrixArgument.h"

#include "DomalErrors.h"
#include "SafeArray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

constexpr uint32_t kNotAPointList = 5005;

} // namespace

CPolygon2D::CPolygon2D() : CGraphics2DElement(&Members()) {}

// A client may keep the list: it must not call back into a polygon that is gone.
CPolygon2D::~CPolygon2D()
{
    if (m_points)
        m_points->SetChangeCallback({});
}

const DispatchInterface& CPolygon2D::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = [] {
        MemberList members{
            {"Closed", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 auto& polygon = static_cast<CPolygon2D&>(self);
                 GraphicElementData& data = polygon.BeginElementChange(true);
                 // The record stores the opposite of the property: closing clears kFlagOpen and
                 // opening sets it. Any value other than VARIANT_FALSE counts as closed.
                 data.flags = uint16_t(call.arguments[0].AsBool() != VARIANT_FALSE ? data.flags & ~kFlagOpen
                                                                                    : data.flags | kFlagOpen);
                 polygon.CommitElementChange(false);
                 return S_OK;
             }},
            {"Closed", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(!(static_cast<CPolygon2D&>(self).ReadElementData().flags & kFlagOpen));
                 return S_OK;
             }},
            {"points", K::PropertyGet, Handler(&CPolygon2D::GetPointsMember)},
            {"SetPoints", K::Method, Handler(&CPolygon2D::SetPoints)},
            {"Disable", K::Method, &Disable},
            {"HatchID", K::PropertyPut, &PutHatchId},
            {"HatchID", K::PropertyGet, &GetHatchId},
        };
        AddBorderFields(members);
        AddFillFields(members);
        return BuildElementInterface("IPolygon2D", members);
    }();
    return table;
}

void CPolygon2D::InitKind()
{
    BeginElementChange(true).kind = kKindPolygon;
    CommitElementChange(false);
}

std::vector<float> CPolygon2D::GetPointArray() const
{
    return m_points ? m_points->GetPoints() : std::vector<float>();
}

void CPolygon2D::SetPointArray(int32_t count, const float* pairs)
{
    // The list is created on first use and afterwards refilled in place, so a client that already
    // holds it sees the new points.
    if (!m_points)
        m_points = Ref<CPoint2DCollection>(new CPoint2DCollection);
    m_points->SetPoints(count, pairs);
}

void CPolygon2D::CopyPointsInto(GraphicElementData& data)
{
    // m_points must exist here, which each caller has made sure of.
    const std::vector<float> pairs = m_points->TakePoints();
    const uint32_t count = uint32_t(pairs.size() / 2);
    // bufferSize counts points, not floats or bytes: 3 points give 6 floats, 24 bytes and a
    // bufferSize of 3. A buffer of the same count is reused, and a polygon that loses its points
    // gets a null buffer.
    if (count != data.bufferSize || (count && !data.buffer)) {
        std::free(data.buffer);
        data.buffer = count ? std::malloc(pairs.size() * sizeof(float)) : nullptr;
        data.bufferSize = count;
    }
    if (count)
        std::memcpy(data.buffer, pairs.data(), pairs.size() * sizeof(float));
}

// Only the list that `points` made calls back. A polygon whose record is
// gone (its project closed, the host deleted it) keeps the points in its list
// only: a buffer for the record would have nowhere to live.
void CPolygon2D::OnPointsAdded()
{
    if (GetIndex() == kNoElement)
        return;
    CopyPointsInto(BeginElementChange(true));
    CommitElementChange(false);
}

void CPolygon2D::FlushPendingState(GraphicElementData& data)
{
    // Changes wait in two places: m_pointsChanged is set by SetPoints, and IsModified is the
    // list's own report. With neither, the record's buffer is left alone.
    if (!m_points || (!m_pointsChanged && !m_points->IsModified()))
        return;
    m_pointsChanged = false;
    CopyPointsInto(data);
    MarkChanged();
}

HRESULT CPolygon2D::GetPointsMember(DispatchCall& call)
{
    // A list that SetPointArray made is handed out as it is, with no callback, so changes to it
    // wait for FlushPendingState.
    if (!m_points) {
        m_points = Ref<CPoint2DCollection>(new CPoint2DCollection);
        m_points->SetChangeCallback([this] { OnPointsAdded(); });
    }
    call.result = Variant(Ref<DispatchObject>(m_points));
    return S_OK;
}

// At least 2 x numPoints floats in one dimension; more are ignored.
HRESULT CPolygon2D::SetPoints(DispatchCall& call)
{
    const int32_t count = call.arguments[0].AsI4();
    const SafeArray* array = FloatArrayOf(call.arguments[1]);
    // The sizes are compared in 64 bits because doubling the count could overflow: 1,500,000,000
    // points would need 3,000,000,000 floats. The null test must come before the array is asked
    // for its dimensions.
    if (count < 0 || !array || array->Dimensions() != 1 || int64_t(array->ElementCount()) < 2 * int64_t(count))
        return ReportError(kNotAPointList);
    const auto* pairs = reinterpret_cast<const float*>(array->Bytes().data());
    // A point no drawing can show leaves the polygon as it was.
    if (!std::all_of(pairs, pairs + 2 * std::size_t(count),
                     [](float value) { return drawable::IsDrawableFloat(value, drawable::kLargestPlanValue); }))
        return E_INVALIDARG;
    SetPointArray(count, pairs);
    // The record is not touched here. The flag makes FlushPendingState copy the points later. A
    // count of 0 is accepted and empties the polygon.
    m_pointsChanged = true;
    return S_OK;
}

void CPolygon2D::InitFromImport(int32_t index, int32_t connection, int32_t layer, uint32_t colour, int32_t count,
                                const float* pairs, bool closed)
{
    AttachImportedRecord(index, connection, layer);
    // The list is filled before the record is tested, so a polygon left without a record still
    // keeps its points, and no buffer is allocated for it.
    SetPointArray(count, pairs);
    if (GetIndex() == kNoElement)
        return;
    GraphicElementData& data = BeginElementChange(true);
    data.borderColor = colour;
    data.flags = uint16_t(closed ? data.flags & ~kFlagOpen : data.flags | kFlagOpen);
    data.kind = kKindPolygon;
    // This reads the list filled above, so it must follow SetPointArray.
    CopyPointsInto(data);
    data.drawMode = kDrawModeCopy;
    data.borderWidth = 0;
    CommitElementChange(false);
}

} // namespace dmconn
