/*
 * Keeps a hedge record together with its own copy of the file name and serves both to automation
 * clients. Every put runs through one routine that applies the mode's rules, and every get
 * refreshes first, which matters just for a live default. The record's text pointer must always
 * aim at the object's copy, so it is set again after each step that may replace that copy.
 */
#include "CHedge.h"

#include "HostCallbackTables.h"
#include "HostText.h"
#include "RecordField.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CHedge::CHedge(int32_t terrainType, Mode mode) : DispatchObject(&Members()), m_type(terrainType), m_mode(mode)
{
    // Every mode starts from the host's default, so even a read-only hedge holds a full record.
    ReadDefault();
}

void CHedge::ReadDefault()
{
    CallHostSlot<void>(HostModelCallbacks, kDefaultHedgeSlot, m_type, &m_record);
    // The host's text may not outlive the call: the hedge keeps a copy.
    m_fileName = m_record.fileName ? QByteArray(m_record.fileName) : QByteArray("");
    m_record.fileName = m_fileName.constData();
}

void CHedge::Refresh()
{
    if (m_mode == Mode::LiveDefault)
        ReadDefault();
}

HRESULT CHedge::Change(const std::function<void(HedgeRecord&)>& change)
{
    if (m_mode == Mode::ReadOnly)
        return DISP_E_BADCALLEE;
    // The refresh comes before the change: a live hedge writes the whole record back, and stale
    // fields would overwrite what the host holds now.
    Refresh();
    change(m_record);
    // The change may have replaced the file name and its buffer, so the pointer is renewed before
    // the host reads the record.
    m_record.fileName = m_fileName.constData();
    if (m_mode == Mode::LiveDefault)
        CallHostSlot<void>(HostModelCallbacks, kSetDefaultHedgeSlot, m_type, &m_record);
    return S_OK;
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
            self.Refresh();
            call.result = Variant(ReadMember(self.m_record, field) != 0);
            return S_OK;
        }
        // VARIANT_TRUE is -1; the record gets 1 instead.
        const uint8_t value = call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0;
        return self.Change([field, value](HedgeRecord& record) { WriteMember(record, field, value); });
    };
}

HRESULT CHedge::PutDistance(DispatchCall& call)
{
    const float distance = call.arguments[0].AsR4();
    return Change([distance](HedgeRecord& record) { record.distance = distance; });
}

HRESULT CHedge::GetDistance(DispatchCall& call)
{
    Refresh();
    call.result = Variant(m_record.distance);
    return S_OK;
}

HRESULT CHedge::PutFileName(DispatchCall& call)
{
    const QByteArray text = ToHostText(call.arguments[0].AsString());
    // The new name is assigned inside the change, after the refresh, which would otherwise replace
    // it with the host's default name.
    return Change([this, &text](HedgeRecord&) { m_fileName = text; });
}

HRESULT CHedge::GetFileName(DispatchCall& call)
{
    Refresh();
    call.result = Variant(FromHostText(m_fileName.constData()));
    return S_OK;
}

} // namespace dmconn
