#pragma once

#include "host/IViewState.h"

#include "numbers/Rounding.h"

#include <QPoint>

// A view at zoom 1 that takes curves, shows the gap marks and draws on the
// screen unless a test says otherwise.
class FakeViewState : public IViewState
{
public:
    float Zoom() const override { return zoom; }
    void LogicalToDevice(QPoint* points, int32_t count) const override
    {
        for (int32_t i = 0; i < count; ++i)
            points[i] = QPoint(RoundToInt(points[i].x() * double(zoom)), RoundToInt(points[i].y() * double(zoom)));
    }
    bool IsRenderingPicture() const override { return renderingPicture; }
    bool IsTangentClick() const override { return tangentClick; }
    int32_t OutlineInputKind() const override { return inputKind; }
    int32_t LayingSnapTolerance() const override { return snapTolerance; }
    bool IsGapDisplayOn() const override { return gapDisplay; }

    float zoom = 1.0f;
    bool renderingPicture = false;
    bool tangentClick = false;
    int32_t inputKind = kCurveInput;
    int32_t snapTolerance = 10;
    bool gapDisplay = true;
};
