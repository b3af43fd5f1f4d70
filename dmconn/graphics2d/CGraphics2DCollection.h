#pragma once
// The 2D graphic elements shown in one place of the host: a story's plan, a
// cut view, a macro tool's feedback drawing or the whole project. Adding an
// element places it there, removing it takes it out again.
#include "CGraphics2DElement.h"
#include "EnumerableCollection.h"

#include <cstdint>
#include <vector>

namespace dmconn {

class CGraphics2DCollection final : public EnumerableCollection {
public:
    CGraphics2DCollection();
    ~CGraphics2DCollection() override;

    // A story's collection: (story handle, 0); a cut's: its pair; a macro
    // tool's: (-1, 0); the project's active elements: (0, 0).
    void SetOwner(int32_t story, int32_t cut);
    int32_t Story() const { return m_story; }
    int32_t Cut() const { return m_cut; }
    // The foil import's collection: removing leaves its elements in the plan.
    void SetKeepElements(bool keep) { m_keepElements = keep; }

    // Appends without placing.
    void AddElement(CGraphics2DElement* element);
    // The first entry of the element goes (detached first when asked); false
    // when it is not listed.
    bool RemoveElement(CGraphics2DElement* element, bool detach);

    int32_t Count() const override { return int32_t(m_elements.size()); }
    platform::Ref<platform::DispatchObject> Item(int32_t index) const override;
    // An element removed from the collection is no longer held.
    bool StillHolds(const platform::DispatchObject& item) const override { return IsAmong(m_elements, item); }

private:
    static const platform::DispatchInterface& Members();
    platform::HRESULT Add(platform::DispatchCall& call);
    platform::HRESULT EnableUpdate(platform::DispatchCall& call);
    platform::HRESULT Remove(platform::DispatchCall& call);
    platform::HRESULT Sort(platform::DispatchCall& call);
    platform::HRESULT RemoveAll(platform::DispatchCall& call);
    platform::HRESULT DisableAll(platform::DispatchCall& call);
    platform::HRESULT DisableElement(platform::DispatchCall& call);
    void RemoveAllElements();

    std::vector<platform::Ref<CGraphics2DElement>> m_elements;
    int32_t m_story = 0;
    int32_t m_cut = 0;
    bool m_updatesEnabled = true;
    bool m_keepElements = false;
};

} // namespace dmconn
