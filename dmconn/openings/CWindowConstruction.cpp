/*
 * Gives clients named access to the fields of a window's construction record held by the window
 * component. With updates on, each put reads the record, changes one field, writes it back and
 * rebuilds the window. With updates off, puts gather in m_pending, reads answer from there, and
 * switching on writes and rebuilds once. Init must name the window first; without one the object
 * works on a private record.
 */
#include "CWindowConstruction.h"

#include "AusbModule.h"
#include "WindowComponent.h"

#include "DomalTypeLibrary.h"

#include <cstring>

namespace dmconn {

using namespace platform;


CWindowConstruction::CWindowConstruction() : DispatchObject(&Members()) {}

const DispatchInterface& CWindowConstruction::Members()
{
    static const DispatchInterface table = [] {
        using K = DispatchKind;
        std::vector<typelib::MemberHandler> handlers;
        // By reference, since Putter and Getter capture the field's address: they must refer to
        // the table's own entries, not to a loop copy.
        for (const WindowConstructionField& field : kWindowConstructionFields) {
            handlers.push_back({field.name, K::PropertyPut, Putter(field)});
            handlers.push_back({field.name, K::PropertyGet, Getter(field)});
        }
        handlers.push_back({"UpdateEnabled", K::PropertyPut, Handler(&CWindowConstruction::PutUpdateEnabled)});
        handlers.push_back({"UpdateEnabled", K::PropertyGet, Handler(&CWindowConstruction::GetUpdateEnabled)});
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IWindowConstruction"), handlers);
    }();
    return table;
}

DispatchHandler CWindowConstruction::Getter(const WindowConstructionField& field)
{
    return [&field](DispatchObject& self, DispatchCall& call) {
        return static_cast<CWindowConstruction&>(self).Get(field, call);
    };
}
DispatchHandler CWindowConstruction::Putter(const WindowConstructionField& field)
{
    return [&field](DispatchObject& self, DispatchCall& call) {
        return static_cast<CWindowConstruction&>(self).Put(field, call);
    };
}

void CWindowConstruction::Init(int32_t window, int32_t roofFlag)
{
    m_window = window;
    m_roofFlag = roofFlag;
    // Comes after m_window is stored, because SetUpdateEnabled does nothing for window 0. Changes
    // still pending are written to the window just named.
    if (!m_updateEnabled)
        SetUpdateEnabled(true);
}

// A construction without a window turns to a private zero record for good.
int32_t CWindowConstruction::WindowKey()
{
    if (m_window == 0) {
        if (m_updateEnabled) {
            m_updateEnabled = false;
            if (!m_pending)
                m_pending = std::make_unique<WindowConstructionRecord>();
        }
        return 0;
    }
    // The qualified name is needed: inside the class the member hides the function.
    return dmconn::WindowKey(m_roofFlag ? kRoofWindowSlots : kWallWindowSlots, m_window);
}

void CWindowConstruction::Refresh() { RebuildWindow(m_roofFlag ? kRoofWindowSlots : kWallWindowSlots, m_window); }

HRESULT CWindowConstruction::Get(const WindowConstructionField& field, DispatchCall& call)
{
    WindowConstructionRecord local{};
    // Pending changes win, so a client reads back what it has put before it is written.
    const WindowConstructionRecord* source = m_pending.get();
    if (!source) {
        // A windowless construction's first read still asks the component.
        FensterOcxHoleDaten(WindowKey(), &local);
        source = &local;
    }
    if (field.type == WindowConstructionField::Type::Double) {
        call.result = Variant(ConstructionValue<double>(*source, field.offset));
    } else {
        const auto value = ConstructionValue<int32_t>(*source, field.offset);
        call.result = field.type == WindowConstructionField::Type::Flag ? Variant(value != 0) : Variant(value);
    }
    return S_OK;
}

HRESULT CWindowConstruction::Put(const WindowConstructionField& field, DispatchCall& call)
{
    // Must come first: for window 0 it switches updates off and creates m_pending, and the tests
    // below depend on both.
    const int32_t key = WindowKey();
    // The first put with updates off starts from the component's current record, so the fields not
    // put keep their values when it is written.
    if (!m_updateEnabled && !m_pending) {
        m_pending = std::make_unique<WindowConstructionRecord>();
        FensterOcxHoleDaten(key, m_pending.get());
    }
    WindowConstructionRecord local{};
    WindowConstructionRecord* target = m_pending.get();
    if (!target) {
        FensterOcxHoleDaten(key, &local);
        target = &local;
    }
    const Variant& value = call.arguments.back();
    if (field.type == WindowConstructionField::Type::Double)
        PutConstructionValue(*target, field.offset, value.AsR8());
    else if (field.type == WindowConstructionField::Type::Flag)
        PutConstructionValue<int32_t>(*target, field.offset, value.AsBool() != 0 ? 1 : 0);
    else
        PutConstructionValue(*target, field.offset, value.AsI4());
    // Three puts with updates on cost three writes and three rebuilds; with updates off they cost
    // one of each at the switch.
    if (m_updateEnabled) {
        FensterOcxSetzeDaten(target, key);
        Refresh();
    }
    return S_OK;
}

HRESULT CWindowConstruction::PutUpdateEnabled(DispatchCall& call)
{
    SetUpdateEnabled(call.arguments.back().AsBool() != 0);
    return S_OK;
}

// Switching on writes the pending changes once and rebuilds once.
void CWindowConstruction::SetUpdateEnabled(bool enable)
{
    if (m_window == 0)
        return;
    const int32_t key = WindowKey();
    if (enable == m_updateEnabled)
        return;
    m_updateEnabled = enable;
    // The pending record is dropped only after it is written; from then on reads go to the
    // component again.
    if (enable && m_pending) {
        FensterOcxSetzeDaten(m_pending.get(), key);
        Refresh();
        m_pending.reset();
    }
}

HRESULT CWindowConstruction::GetUpdateEnabled(DispatchCall& call)
{
    call.result = Variant(m_updateEnabled);
    return S_OK;
}

} // namespace dmconn
