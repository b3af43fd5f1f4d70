#pragma once
// What an element callback needs to tell an element's owner about it: the
// record found for the host's handle, the owner's application object and
// the element as an event argument, each held for the time of the event.
// Firing may change the table: the record is found again by index and
// generation afterwards.
#include "GraphicElementTable.h"

#include "DispatchObject.h"
#include "IClientApplication.h"
#include "Ref.h"
#include "Variant.h"

#include <vector>

namespace dmconn {

class ElementEventTarget {
public:
    explicit ElementEventTarget(uint32_t hostHandle);

    bool Found() const { return m_index != kNoElement; }
    int32_t Index() const { return m_index; }
    // The record while it is still the one found; null after it went.
    GraphicElementRecord* Record() const;
    // Null when the owner's client has ended.
    IClientApplication* Application() const { return m_application.Get(); }
    platform::Variant ElementArgument() const;
    // Fires on the owner's application object; nothing without one.
    void Fire(platform::DISPID dispid, const std::vector<platform::Variant>& arguments) const;

private:
    int32_t m_index = kNoElement;
    uint32_t m_generation = 0;
    platform::Ref<IClientApplication> m_application;
    platform::Ref<platform::DispatchObject> m_element;
};

// Booleans as events pass them; an in/out boolean counts as true when nonzero.
inline platform::Variant EventBool(bool value)
{
    return platform::Variant::Bool(value ? platform::VARIANT_TRUE : platform::VARIANT_FALSE);
}
inline bool EventBoolIsTrue(const platform::Variant& value) { return value.AsBool() != platform::VARIANT_FALSE; }

} // namespace dmconn
