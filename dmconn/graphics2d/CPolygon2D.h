#pragma once
// A polygon or polyline of the plan with border and fill, and a plain
// polygon value: the structure classes read and write its points without
// placing it. The points a client adds through `points` reach the element at
// once; those set by SetPoints or changed point by point only when its held
// updates are applied.
#include "CGraphics2DElement.h"
#include "CPoint2DCollection.h"

#include <vector>

namespace dmconn {

class CPolygon2D final : public CGraphics2DElement {
public:
    CPolygon2D();
    ~CPolygon2D() override;

    // The points as (x, y) pairs; none while the polygon has no point
    // collection.
    std::vector<float> GetPointArray() const;
    // Replaces the points by a copy of count (x, y) pairs; the element data
    // stay as they are.
    void SetPointArray(int32_t count, const float* pairs);
    // The foil import's polygon in a record it took.
    void InitFromImport(int32_t index, int32_t connection, int32_t layer, uint32_t colour, int32_t count,
                        const float* pairs, bool closed);

private:
    static const platform::DispatchInterface& Members();
    void InitKind() override;
    void FlushPendingState(GraphicElementData& data) override;
    platform::HRESULT GetPointsMember(platform::DispatchCall& call);
    platform::HRESULT SetPoints(platform::DispatchCall& call);
    // The list's points into the element data's own buffer.
    void CopyPointsInto(GraphicElementData& data);
    void OnPointsAdded();

    platform::Ref<CPoint2DCollection> m_points;
    bool m_pointsChanged = false;
};

} // namespace dmconn
