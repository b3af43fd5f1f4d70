#pragma once
// A line of the plan from (x1, y1) to (x2, y2) with its border.
#include "CGraphics2DElement.h"

namespace dmconn {

class CLine final : public CGraphics2DElement {
public:
    CLine();

    // The foil import's line in a record it took.
    void InitFromImport(int32_t index, int32_t connection, int32_t layer, uint32_t colour, float x1, float y1,
                        float x2, float y2);

private:
    static const platform::DispatchInterface& Members();
    void InitKind() override;
};

} // namespace dmconn
