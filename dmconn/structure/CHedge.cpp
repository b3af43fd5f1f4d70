#include "CHedge.h"

#include "HostCallbackTables.h"
#include "HostText.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
constexpr int kDefaultHedgeSlot = 291;  // HostModelCallbacks
} // namespace

CHedge::CHedge(int32_t terrainType, bool editable) : DispatchObject(&Members()), m_editable(editable)
{
    CallHostSlot<void>(HostModelCallbacks, kDefaultHedgeSlot, terrainType, &m_record);
    // The host's text may not outlive the call: the hedge keeps a copy.
    m_fileName = m_record.fileName ? QByteArray(m_record.fileName) : QByteArray("");
    m_record.fileName = m_fileName.constData();
}

const DispatchInterface& CHedge::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IHedge"),
        {
            {"Continuous", K::PropertyPut, Flag(&HedgeRecord::continuous, true)},
            {"Continuous", K::PropertyGet, Flag(&HedgeRecord::continuous, false)},
            {"distance", K::PropertyPut, Handler(&CHedge::PutDistance)},
            {"distance", K::PropertyGet, Handler(&CHedge::GetDistance)},
            {"FileName", K::PropertyPut, Handler(&CHedge::PutFileName)},
            {"FileName", K::PropertyGet, Handler(&CHedge::GetFileName)},
            {"ScaleToFit", K::PropertyPut, Flag(&HedgeRecord::scaleToFit, true)},
            {"ScaleToFit", K::PropertyGet, Flag(&HedgeRecord::scaleToFit, false)},
        });
    return table;
}

// A byte of the record as a boolean: stored 1 or 0, read as not 0.
template<class Field>
DispatchHandler CHedge::Flag(Field HedgeRecord::*field, bool put)
{
    return [field, put](DispatchObject& object, DispatchCall& call) {
        CHedge& self = static_cast<CHedge&>(object);
        if (!put) {
            call.result = Variant(self.m_record.*field != 0);
            return S_OK;
        }
        if (!self.m_editable)
            return DISP_E_BADCALLEE;
        self.m_record.*field = call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0;
        return S_OK;
    };
}

HRESULT CHedge::PutDistance(DispatchCall& call)
{
    if (!m_editable)
        return DISP_E_BADCALLEE;
    m_record.distance = call.arguments[0].AsR4();
    return S_OK;
}

HRESULT CHedge::GetDistance(DispatchCall& call)
{
    call.result = Variant(m_record.distance);
    return S_OK;
}

HRESULT CHedge::PutFileName(DispatchCall& call)
{
    if (!m_editable)
        return DISP_E_BADCALLEE;
    m_fileName = ToHostText(call.arguments[0].AsString());
    m_record.fileName = m_fileName.constData();
    return S_OK;
}

HRESULT CHedge::GetFileName(DispatchCall& call)
{
    call.result = Variant(FromHostText(m_fileName.constData()));
    return S_OK;
}

} // namespace dmconn
