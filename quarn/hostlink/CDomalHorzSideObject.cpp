// A tile area on an upstand beam's cover as one host 3D object: a slab one
// tile thickness above the beam's top, its edge faces slanted down to the
// beam's edges where the tiles overhang them.
#include "AreaObjectInput.h"
#include "CDomalEventHandler.h"
#include "CDomalHorzSide.h"
#include "CDomalWallSide.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kOverhangTolerance = 0.002f;
constexpr uint32_t kSideColour = 0xFFFFFF;

float Distance(const HostPoint& a, const HostPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The back point of an outline point that overhangs the cover edge u–w:
// its foot on the edge, else the nearer corner within 3t; else unchanged.
void SnapBackPoint(const HostPoint& p, const HostPoint& u, const HostPoint& w, float t, HostPoint& back)
{
    const HostPoint foot = FootOfPerpendicular(p, u, w);
    if (IsPointOnSegment(foot, u, w)) {
        back.x = foot.x;
        back.y = foot.y;
    } else if (Distance(p, w) < 3.0f * t) {
        back.x = w.x;
        back.y = w.y;
    } else if (Distance(p, u) < 3.0f * t) {
        back.x = u.x;
        back.y = u.y;
    }
}

} // namespace

bool CDomalHorzSide::CreateDomalObject(CDomalEventHandler& link, const AreaObjectInput& input, QString& failure)
{
    link.Log(QStringLiteral("HorzSide.CreateDomalObject - begin"));
    if (!linkedSide || input.outline.size() < 3)
        return true;
    const float t = input.thickness;
    HostObjectBuilder builder(link.Application(), input.settings, input.label);
    const HostObject constructor = builder.NewConstructor();
    const HostObject tile = builder.TileMaterial(input.material, true);
    const HostObject side = builder.SideMaterial(kSideColour);
    const CDomalWallSide& w = *linkedSide;
    const float hc = (upstand ? w.top : w.bottom) - w.base;
    const float theta = AngleOfVector(w.end.x - w.start.x, w.end.y - w.start.y);

    const std::vector<HostPoint>& outline = input.outline;
    const HostBounds box = GetPointBounds(outline.data(), int32_t(outline.size()));
    std::vector<HostPoint> front;
    std::vector<HostPoint> back;
    for (const HostPoint& p : outline) {
        front.push_back({p.x, p.y, t, (p.x - box.minX) / box.width, 1.0f - (p.y - box.minY) / box.height});
        back.push_back({p.x, p.y, 0.0f});
    }
    builder.AddFace(constructor, front, true, tile, input.texture);

    // The corners from y 0; kept so that a second transfer finds them so.
    float lowest = unfoldedCorners[0].y;
    for (const HostPoint& corner : unfoldedCorners)
        lowest = std::min(lowest, corner.y);
    for (HostPoint& corner : unfoldedCorners)
        corner.y -= lowest;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        for (size_t k = 0; k < 4; ++k) {
            const HostPoint& u = unfoldedCorners[k];
            const HostPoint& v = unfoldedCorners[(k + 1) % 4];
            if (DistanceToLine(outline[j], u, v) - t < kOverhangTolerance &&
                DistanceToLine(outline[i], u, v) - t < kOverhangTolerance) {
                SnapBackPoint(outline[i], u, v, t, back[i]);
                SnapBackPoint(outline[j], u, v, t, back[j]);
            }
        }
    }
    for (size_t k = 0; k < n; ++k) {
        const size_t m = (k + 1) % n;
        builder.AddFace(constructor,
                        {HostPoint{front[k].x, front[k].y, t}, HostPoint{front[m].x, front[m].y, t},
                         HostPoint{back[m].x, back[m].y, 0.0f}, HostPoint{back[k].x, back[k].y, 0.0f}},
                        true, side, QString());
    }
    builder.AddFace(constructor, back, true, side, QString());
    HostMatrix placement = HostMatrix::Translation(w.start.x, w.start.y, w.base + hc);
    RotateMatrixZ(placement, -theta);
    builder.Complete(constructor, input.objectName, HostObjectBuilder::kObjectFlags, placement);
    failure = builder.Failure();
    link.Log(QStringLiteral("HorzSide.CreateDomalObject - finish"));
    return !builder.Failed();
}
