/*
 * Turns a host handle into the element's record, its owner's application and its dispatch object,
 * and fires events at that owner.
 */
#include "ElementEventTarget.h"

#include "CGraphics2DElement.h"
#include "ClientConnections.h"

namespace dmconn {

ElementEventTarget::ElementEventTarget(uint32_t hostHandle)
{
    GraphicElementTable& table = ElementTable();
    const int32_t index = table.IndexOfHostHandle(hostHandle);
    const GraphicElementRecord* record = table.Record(index);
    // For an unknown handle the members keep their defaults: Found is false, Record gives null and
    // Fire does nothing.
    if (!record)
        return;
    m_index = index;
    m_generation = record->generation;
    m_application = platform::Ref<IClientApplication>(ClientConnections().Application(record->ownerConnection));
    m_element = platform::Ref<platform::DispatchObject>(record->elementObject);
}

GraphicElementRecord* ElementEventTarget::Record() const
{
    // The generation guards against an index that has since passed to another element.
    return m_index == kNoElement ? nullptr : ElementTable().Record(m_index, m_generation);
}

platform::Variant ElementEventTarget::ElementArgument() const { return platform::Variant(m_element); }

void ElementEventTarget::Fire(platform::DISPID dispid, const std::vector<platform::Variant>& arguments) const
{
    if (m_application)
        m_application->FireEvent(dispid, arguments);
}

} // namespace dmconn
