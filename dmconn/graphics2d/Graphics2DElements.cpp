/*
 * Picks the element table the core works with; the library's own is used only while none is set.
 */
#include "Graphics2DElements.h"

#include "GraphicElementTable.h"

namespace dmconn {

namespace {

Graphics2DElements* g_elements = nullptr;

} // namespace

Graphics2DElements& CurrentGraphics2DElements() { return g_elements ? *g_elements : ElementTable(); }

void SetGraphics2DElements(Graphics2DElements* elements) { g_elements = elements; }

} // namespace dmconn
