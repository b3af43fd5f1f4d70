#pragma once
// One point of the plan (x, y) that remembers whether a client changed it
// since the library last read it.
#include "DispatchObject.h"

namespace dmconn {

class CPoint2DObject final : public platform::DispatchObject {
public:
    CPoint2DObject();

    bool IsModified() const { return m_modified; }
    // Both clear the modified flag.
    void GetXY(float* x, float* y);
    void SetXY(float x, float y);
    float X() const { return m_x; }
    float Y() const { return m_y; }

private:
    static const platform::DispatchInterface& Members();

    float m_x = 0;
    float m_y = 0;
    bool m_modified = false;
};

} // namespace dmconn
