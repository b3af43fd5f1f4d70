#include "Graphics2DElements.h"

namespace dmconn {

namespace {

class NoGraphics2DElements final : public Graphics2DElements {
public:
    void UpdateElementsForScale(int32_t) override {}
    void RemoveOnCloseProject() override {}
    void ReselectAfterUndo() override {}
    void RemoveOfOwner(int32_t) override {}
};

NoGraphics2DElements g_none;
Graphics2DElements* g_elements = &g_none;

} // namespace

Graphics2DElements& CurrentGraphics2DElements() { return *g_elements; }

void SetGraphics2DElements(Graphics2DElements* elements) { g_elements = elements ? elements : &g_none; }

} // namespace dmconn
