#pragma once
// A rectangle, square, oval or circle of the plan (plain or with rounded
// corners), in a box from (left, top) downwards, turned by its angle.
#include "CGraphics2DElement.h"

namespace dmconn {

class CShape final : public CGraphics2DElement {
public:
    CShape();

private:
    static const platform::DispatchInterface& Members();
    void InitKind() override;
};

} // namespace dmconn
