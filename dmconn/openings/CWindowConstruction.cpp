#include "CWindowConstruction.h"

#include "AusbModule.h"
#include "WindowComponent.h"

#include "DomalTypeLibrary.h"

#include <cstring>

namespace dmconn {

using namespace platform;

const CWindowConstruction::Field CWindowConstruction::kFields[] = {
    {"Breite", 0, FieldType::Double},
    {"Hoehe", 8, FieldType::Double},
    {"HoeheLinks", 16, FieldType::Double},
    {"HoeheRechts", 24, FieldType::Double},
    {"StichOben", 32, FieldType::Double},
    {"StichUnten", 40, FieldType::Double},
    {"BruestungsHoehe", 48, FieldType::Double},
    {"HoeheOberlicht", 56, FieldType::Double},
    {"HoeheBruestungsElement", 64, FieldType::Double},
    {"RahmenDicke", 72, FieldType::Double},
    {"RahmenBreite", 80, FieldType::Double},
    {"RiegelBreite", 88, FieldType::Double},
    {"RiegelBreiteUnten", 96, FieldType::Double},
    {"PfostenBreite", 104, FieldType::Double},
    {"AnschlagTiefe", 112, FieldType::Double},
    {"AnschlagLinks", 120, FieldType::Double},
    {"AnschlagRechts", 128, FieldType::Double},
    {"AnschlagUnten", 136, FieldType::Double},
    {"AnschlagOben", 144, FieldType::Double},
    {"OberlichtSprossenBreite", 152, FieldType::Double},
    {"OberlichtSprossenDicke", 160, FieldType::Double},
    {"BasisSprossenBreite", 168, FieldType::Double},
    {"BasisSprossenDicke", 176, FieldType::Double},
    {"BruestungselementSprossenBreite", 184, FieldType::Double},
    {"BruestungselementSprossenDicke", 192, FieldType::Double},
    {"PfostenErsterAbstand", 200, FieldType::Double},
    {"PfostenAbstand", 208, FieldType::Double},
    {"RiegelErsterAbstand", 216, FieldType::Double},
    {"RiegelAbstand", 224, FieldType::Double},
    {"AnzahlPfosten", 232, FieldType::Long},
    {"AnzahlRiegel", 236, FieldType::Long},
    {"AnzahlSprossenHorizontalOberlicht", 240, FieldType::Long},
    {"AnzahlSprossenVertikalOberlicht", 244, FieldType::Long},
    {"AnzahlSprossenHorizontalBasis", 248, FieldType::Long},
    {"AnzahlSprossenVertikalBasis", 252, FieldType::Long},
    {"AnzahlSprossenHorizontalBruestungselement", 256, FieldType::Long},
    {"AnzahlSprossenVertikalBruestungselement", 260, FieldType::Long},
    {"AnschlagTyp", 264, FieldType::Long},
    {"OberlichtTyp", 304, FieldType::Long},
    {"LinksAngeschlagen", 268, FieldType::Flag},
    {"NachInnenOeffnend", 272, FieldType::Flag},
    {"MitGehrungLinks", 276, FieldType::Flag},
    {"MitGehrungRechts", 280, FieldType::Flag},
    {"MitFensterbank", 284, FieldType::Flag},
    {"NurOeffnungErzeugen", 288, FieldType::Flag},
    {"RiegelSymmetrisch", 292, FieldType::Flag},
    {"PfostenSymmetrisch", 296, FieldType::Flag},
    {"MitOberlicht", 300, FieldType::Flag},
    {"MitBruestungselement", 308, FieldType::Flag},
    {"BruestungselementAusgefuellt", 312, FieldType::Flag},
};

CWindowConstruction::CWindowConstruction() : DispatchObject(&Members()) {}

const DispatchInterface& CWindowConstruction::Members()
{
    static const DispatchInterface table = [] {
        using K = DispatchKind;
        std::vector<typelib::MemberHandler> handlers;
        for (const Field& field : kFields) {
            handlers.push_back({field.name, K::PropertyPut, Putter(field)});
            handlers.push_back({field.name, K::PropertyGet, Getter(field)});
        }
        handlers.push_back({"UpdateEnabled", K::PropertyPut, Handler(&CWindowConstruction::PutUpdateEnabled)});
        handlers.push_back({"UpdateEnabled", K::PropertyGet, Handler(&CWindowConstruction::GetUpdateEnabled)});
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IWindowConstruction"), handlers);
    }();
    return table;
}

DispatchHandler CWindowConstruction::Getter(const Field& field)
{
    return [&field](DispatchObject& self, DispatchCall& call) {
        return static_cast<CWindowConstruction&>(self).Get(field, call);
    };
}
DispatchHandler CWindowConstruction::Putter(const Field& field)
{
    return [&field](DispatchObject& self, DispatchCall& call) {
        return static_cast<CWindowConstruction&>(self).Put(field, call);
    };
}

void CWindowConstruction::Init(int32_t window, int32_t roofFlag)
{
    m_window = window;
    m_roofFlag = roofFlag;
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
    return dmconn::WindowKey(m_roofFlag ? kRoofWindowSlots : kWallWindowSlots, m_window);
}

void CWindowConstruction::Refresh() { RebuildWindow(m_roofFlag ? kRoofWindowSlots : kWallWindowSlots, m_window); }

HRESULT CWindowConstruction::Get(const Field& field, DispatchCall& call)
{
    WindowConstructionRecord local{};
    const WindowConstructionRecord* source = m_pending.get();
    if (!source) {
        // A windowless construction's first read still asks the component.
        FensterOcxHoleDaten(WindowKey(), &local);
        source = &local;
    }
    const uint8_t* at = source->data() + field.offset;
    if (field.type == FieldType::Double) {
        double value = 0;
        std::memcpy(&value, at, sizeof value);
        call.result = Variant(value);
    } else {
        int32_t value = 0;
        std::memcpy(&value, at, sizeof value);
        call.result = field.type == FieldType::Flag ? Variant(value != 0) : Variant(value);
    }
    return S_OK;
}

HRESULT CWindowConstruction::Put(const Field& field, DispatchCall& call)
{
    const int32_t key = WindowKey();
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
    uint8_t* at = target->data() + field.offset;
    const Variant& value = call.arguments.back();
    if (field.type == FieldType::Double) {
        const double number = value.AsR8();
        std::memcpy(at, &number, sizeof number);
    } else {
        const int32_t number = field.type == FieldType::Flag ? (value.AsBool() != 0 ? 1 : 0) : value.AsI4();
        std::memcpy(at, &number, sizeof number);
    }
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
