#pragma once
// What the library's core needs of its table of 2D graphic elements
// (GraphicElementTable implements it); tests put a recording one in its place.
#include <cstdint>

namespace dmconn {

class Graphics2DElements {
public:
    virtual ~Graphics2DElements() = default;
    // The plan scale of a new or changed project; elements are redrawn for it.
    virtual void UpdateElementsForScale(int32_t planScale) = 0;
    virtual void RemoveOnCloseProject() = 0;
    virtual void ReselectAfterUndo() = 0;
    // The elements of an ending connection go.
    virtual void RemoveOfOwner(int32_t connection) = 0;
    // A how tool's feedback: the owner's moving elements drawn as XOR into
    // the host's view at the mouse point (two floats), and reset after a step.
    virtual void DrawPrimitivesXor(int32_t connection, const float* point, intptr_t value, int32_t view) = 0;
    virtual void EndPrimitivesXorMove(int32_t connection) = 0;
    // Whether an element outside the plan changed since the last call.
    virtual bool TakeFeedbackChanged() = 0;
};

// The table in use: the library's element table unless another was set.
Graphics2DElements& CurrentGraphics2DElements();
// Borrowed; null restores the library's table.
void SetGraphics2DElements(Graphics2DElements* elements);

} // namespace dmconn
