#include "Graphics2DElements.h"

namespace dmconn {

namespace {

class NoGraphics2DElements final : public Graphics2DElements {
public:
    void UpdateElementsForScale(int32_t) override {}
    void RemoveOnCloseProject() override {}
    void ReselectAfterUndo() override {}
    void RemoveOfOwner(int32_t) override {}
    void DrawPrimitivesXor(int32_t, const float*, int32_t, int32_t) override {}
    void EndPrimitivesXorMove(int32_t) override {}
    bool TakeFeedbackChanged() override { return false; }
};

NoGraphics2DElements g_none;
Graphics2DElements* g_elements = &g_none;

} // namespace

Graphics2DElements& CurrentGraphics2DElements() { return *g_elements; }

void SetGraphics2DElements(Graphics2DElements* elements) { g_elements = elements ? elements : &g_none; }

} // namespace dmconn
