#pragma once

#include <cstdint>

class QPoint;

// How the design view shows the plan and takes its clicks.
class IViewState
{
public:
    // The view's outline input kinds.
    static constexpr int32_t kArcInput = 0;
    static constexpr int32_t kCurveInput = 1;

    virtual ~IViewState() = default;

    // Device units per plan unit.
    virtual float Zoom() const = 0;
    // Converts plan points to device points in place, as the view draws.
    virtual void LogicalToDevice(QPoint* points, int32_t count) const = 0;
    // The document is rendering the project into a picture: areas are drawn
    // unpicked and without vertex marks.
    virtual bool IsRenderingPicture() const = 0;
    // The user held Ctrl during the click that is being handled.
    virtual bool IsTangentClick() const = 0;
    // kCurveInput or kArcInput.
    virtual int32_t OutlineInputKind() const = 0;
    // The laying environment's snap tolerance, model units.
    virtual int32_t LayingSnapTolerance() const = 0;
    // The view shows the gap contours and gap marks of pattern tiles.
    virtual bool IsGapDisplayOn() const = 0;
};
