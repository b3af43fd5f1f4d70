#pragma once
// What the settings objects share: each property is one field of one host
// record. A get reads the record, a put reads it, changes the one field and
// writes it back; how a record is read and written is the class's (the
// host's record on every access, or a copy the object keeps).
#include "HostCallbackTables.h"
#include "HostColour.h"

#include "DispatchInterface.h"
#include "DomalTypeLibrary.h"
#include "DispatchObject.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace dmconn {

template<class Record>
class HostSettingsObject : public platform::DispatchObject {
public:
    using Getter = std::function<platform::Variant(const Record&)>;
    using Putter = std::function<void(Record&, const platform::Variant&)>;
    struct Property {
        const char* name;
        Getter get;
        Putter put;
    };

    // A number (int32 or float) copied unchanged both ways.
    template<class Field>
    static Property Number(const char* name, Field Record::*field)
    {
        return {name, [field](const Record& record) { return platform::Variant(record.*field); },
                [field](Record& record, const platform::Variant& value) {
                    if constexpr (std::is_same_v<Field, float>)
                        record.*field = value.AsR4();
                    else
                        record.*field = value.AsI4();
                }};
    }
    // Three floats 0..1 (red, green, blue) as a COLORREF.
    static Property Colour(const char* name, float (Record::*field)[3])
    {
        return {name,
                [field](const Record& record) {
                    return platform::Variant(ColourRefOf((record.*field)[0], (record.*field)[1], (record.*field)[2]));
                },
                [field](Record& record, const platform::Variant& value) {
                    const std::array<float, 3> parts = ColourParts(value.AsI4());
                    std::copy(parts.begin(), parts.end(), record.*field);
                }};
    }
    // An int32 boolean: 1 for any non-zero VARIANT_BOOL.
    static Property Flag(const char* name, int32_t Record::*field)
    {
        return {name, [field](const Record& record) { return platform::Variant(record.*field != 0); },
                [field](Record& record, const platform::Variant& value) {
                    record.*field = value.AsBool() != platform::VARIANT_FALSE ? 1 : 0;
                }};
    }

protected:
    using DispatchObject::DispatchObject;

    // False when the host could not give the record: the access then does
    // nothing (a get leaves the caller's value).
    virtual bool Read(Record& record) const = 0;
    virtual void Write(const Record& record) = 0;

    // The member table of the interface: each property's put and get, and
    // the class's own members.
    static platform::DispatchInterface BuildMembers(const char* interfaceName, const std::vector<Property>& properties,
                                                    std::vector<typelib::MemberHandler> handlers = {})
    {
        using K = platform::DispatchKind;
        for (const Property& property : properties) {
            handlers.push_back({property.name, K::PropertyGet,
                                [get = property.get](platform::DispatchObject& self, platform::DispatchCall& call) {
                                    Record record{};
                                    if (static_cast<const HostSettingsObject&>(self).Read(record))
                                        call.result = get(record);
                                    return platform::S_OK;
                                }});
            if (!property.put)
                continue;  // the class's own put
            handlers.push_back({property.name, K::PropertyPut,
                                [put = property.put](platform::DispatchObject& self, platform::DispatchCall& call) {
                                    auto& object = static_cast<HostSettingsObject&>(self);
                                    Record record{};
                                    if (object.Read(record)) {
                                        put(record, call.arguments.back());
                                        object.Write(record);
                                    }
                                    return platform::S_OK;
                                }});
        }
        return typelib::BuildDispatchInterface(*typelib::FindInterface(interfaceName), handlers);
    }
};

// Settings whose every access reaches the host's record (read and write
// slots of HostSettingsCallbacks); the read's answer is not looked at.
template<class Record, int ReadSlot, int WriteSlot>
class DirectHostSettings : public HostSettingsObject<Record> {
protected:
    using HostSettingsObject<Record>::HostSettingsObject;

    bool Read(Record& record) const override
    {
        CallHostSlot<int32_t>(HostSettingsCallbacks, ReadSlot, &record);
        return true;
    }
    void Write(const Record& record) override { CallHostSlot<int32_t>(HostSettingsCallbacks, WriteSlot, &record); }
};

// Settings that are either a snapshot (read once by Init, changed only in
// the object, handed to the host only as a view's argument) or live (the
// host's record read before every access and written by every put).
template<class Record, int ReadSlot, int WriteSlot>
class KeptHostSettings : public HostSettingsObject<Record> {
public:
    void Init(bool live)
    {
        m_live = live;
        if (!live)
            CallHostSlot<int32_t>(HostSettingsCallbacks, ReadSlot, &m_record);
    }
    // The record for the host's print or save call; a live object's is read anew.
    const Record* GetHostRecord()
    {
        if (m_live)
            CallHostSlot<int32_t>(HostSettingsCallbacks, ReadSlot, &m_record);
        return &m_record;
    }

protected:
    using HostSettingsObject<Record>::HostSettingsObject;

    bool Read(Record& record) const override
    {
        if (m_live)
            CallHostSlot<int32_t>(HostSettingsCallbacks, ReadSlot, &m_record);
        record = m_record;
        return true;
    }
    void Write(const Record& record) override
    {
        m_record = record;
        if (m_live)
            CallHostSlot<int32_t>(HostSettingsCallbacks, WriteSlot, &m_record);
    }

private:
    bool m_live = false;
    mutable Record m_record{};
};

} // namespace dmconn
