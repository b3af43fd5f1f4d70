#pragma once
// A picture of the plan in a box from (left, top). The client hands it over
// as a packed device-independent bitmap in a byte array: a 32-bit length L,
// a BITMAPINFO of L bytes, then the pixels.
#include "CGraphics2DElement.h"

#include <QString>

namespace dmconn {

class CImageObject final : public CGraphics2DElement {
public:
    // Pictures beyond this many pixels a side are refused.
    static constexpr int32_t kMaxSide = 4096;

    CImageObject();

    void SetBounds(float left, float top, float width, float height);

private:
    static const platform::DispatchInterface& Members();
    void InitKind() override;
    platform::HRESULT PutPicture(platform::DispatchCall& call);

    QString m_fileName;  // kept for the client only
};

} // namespace dmconn
