#pragma once
// A text label of the plan in a box from (left, top), with its own font.
// Every change of the font object the label holds reaches its element data
// at once.
#include "CFontObject.h"
#include "CGraphics2DElement.h"

namespace dmconn {

class CLabel final : public CGraphics2DElement {
public:
    CLabel();
    ~CLabel() override;

    // The foil import's label in a record it took; its font stays as the
    // record has it.
    void InitFromImport(int32_t index, int32_t connection, int32_t layer, uint32_t colour, float left, float top,
                        float width, float height, const char* text);

private:
    static const platform::DispatchInterface& Members();
    void InitKind() override;
    void WriteObjectState() override;
    platform::HRESULT PutFont(platform::DispatchCall& call);
    platform::HRESULT GetFont(platform::DispatchCall& call);
    platform::HRESULT PutCaption(platform::DispatchCall& call);
    platform::HRESULT GetCaption(platform::DispatchCall& call);
    void HoldFont(platform::Ref<CFontObject> font);

    platform::Ref<CFontObject> m_font;
};

} // namespace dmconn
