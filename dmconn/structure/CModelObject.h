#pragma once
// What every automation class of a host model object shares: the object is
// a thin wrapper of a host handle and keeps no copy of the host's data.
// Every read fetches the whole record (the detached record of a new object,
// the default record of its kind for handle -1, else the host's record of
// the handle); every write fetches it, changes one field and writes it back.
// A class is mostly its member table, built from the handler factories here.
#include "HostCallbackTables.h"
#include "HostColour.h"
#include "HostRecords.h"
#include "HostText.h"
#include "CTexture.h"
#include "ModelIdentity.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"
#include "RecordField.h"

#include "CDomalObjectBase.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <QByteArray>

#include <cstring>
#include <functional>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>
#include <type_traits>

namespace dmconn {

// The slots of a kind in HostModelCallbacks; -1 where the kind has none.
struct ModelSlots {
    // What the get-default and set-default slots take.
    enum class DefaultArguments {
        KindAndData,  // (kind, data)
        Data,  // (data)
        DataAndZero,  // (data, 0): kinds without types
    };

    int getDefault;
    int setDefault;
    int getRecord;  // (handle, data or null, measures or null)
    int setRecord;  // (handle, data)
    DefaultArguments defaultArguments = DefaultArguments::KindAndData;
};

static_assert(CTexture::kRecordSize == kTextureRecordSize);

// The measures of a kind whose get-record slot takes the handle and the
// record only.
struct NoMeasures {};

template<class Data, class Measures>
class CModelObject : public platform::DispatchObject, public CDomalObjectBase {
public:
    using Self = CModelObject<Data, Measures>;

    // A new detached object filled from the default record of the kind; its
    // properties read and write that record until it is placed.
    void InitNew(int32_t kind)
    {
        m_kind = kind;
        m_detachedTexts.clear();
        m_detached = std::make_unique<Data>();
        if (m_slots.getDefault >= 0)
            ReadDefault(m_detached.get());
        // The default's texts belong to the host: the object keeps copies.
        KeepDetachedTexts();
    }
    // Stands for the host's default record of the kind.
    void BindDefault(int32_t kind)
    {
        m_kind = kind;
        SetHandle(-1);
    }
    bool IsDetached() const { return m_detached != nullptr; }
    int32_t Kind() const { return m_kind; }

    // The record as it is now: detached, default or the host's.
    Data ReadData() const
    {
        if (m_detached)
            return *m_detached;
        if (Handle() != -1) {
            HostRecordType record = ReadHostRecord();
            return HostRecord<Data>::DataOf(record);
        }
        Data data{};
        ReadDefault(&data);
        return data;
    }
    // The whole record of the host object.
    using HostRecordType = typename HostRecord<Data>::Type;
    HostRecordType ReadHostRecord() const
    {
        HostRecordType record{};
        if constexpr (std::is_same_v<Measures, NoMeasures>)
            CallHostSlot<void>(HostModelCallbacks, m_slots.getRecord, Handle(), &record);
        else
            CallGetRecord(&record, nullptr);
        return record;
    }
    void WriteHostRecord(const HostRecordType& record)
    {
        CallHostSlot<void>(HostModelCallbacks, m_slots.setRecord, Handle(), &record);
    }
    // Read-modify-write of the record (of the host's whole record for an
    // object in the host); refused without a host call when MayPut refuses.
    platform::HRESULT Change(const std::function<void(Data&)>& change)
    {
        if (const platform::HRESULT refusal = MayPut(); refusal != platform::S_OK)
            return refusal;
        if (m_detached) {
            change(*m_detached);
            KeepDetachedTexts();
        } else if (Handle() == -1) {
            Data data = ReadData();
            change(data);
            CallDefaultSlot(m_slots.setDefault, &data);
        } else {
            HostRecordType record = ReadHostRecord();
            change(HostRecord<Data>::DataOf(record));
            WriteHostRecord(record);
        }
        return platform::S_OK;
    }
    // The host's figures; all 0 for a detached or default object.
    Measures ReadMeasures() const
    {
        Measures measures{};
        if (!m_detached && Handle() != -1 && Handle() != 0)
            CallGetRecord(nullptr, &measures);
        return measures;
    }
    // Bound to a host object (not detached, not the default).
    bool HasHostObject() const { return !m_detached && Handle() != 0 && Handle() != -1; }
    // Neither detached nor the default: members that act on a placed object
    // call the host with the handle as it is.
    bool IsUsable() const { return !m_detached && Handle() != -1; }
    int32_t HostHandle() const { return Handle(); }

    // Handlers of the member table.
    template<class Field>
    static platform::DispatchHandler GetData(Field Data::*field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            call.result = ToVariant(ReadMember(static_cast<Self&>(self).ReadData(), field));
            return platform::S_OK;
        };
    }
    // A put changes the one field (and what `also` changes with it).
    template<class Field>
    static platform::DispatchHandler PutData(Field Data::*field, void (*also)(Data&) = nullptr)
    {
        return [field, also](platform::DispatchObject& self, platform::DispatchCall& call) {
            return static_cast<Self&>(self).Put(field, call.arguments.back(), also);
        };
    }
    template<class Field>
    static platform::DispatchHandler GetMeasure(Field Measures::*field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            call.result = ToVariant(ReadMember(static_cast<Self&>(self).ReadMeasures(), field));
            return platform::S_OK;
        };
    }
    // The same for fields of byte-packed records.
    template<class Value>
    static platform::DispatchHandler GetData(RecordField<Data, Value> field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            call.result = ToVariant(field.Read(static_cast<Self&>(self).ReadData()));
            return platform::S_OK;
        };
    }
    template<class Value>
    static platform::DispatchHandler PutData(RecordField<Data, Value> field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            const platform::Variant& value = call.arguments.back();
            QByteArray text;  // lives until the record is written
            if constexpr (std::is_same_v<Value, const char*>)
                text = ToHostText(value.AsString());
            return static_cast<Self&>(self).Change([&](Data& data) {
                if constexpr (std::is_same_v<Value, const char*>)
                    field.Write(data, text.constData());
                else
                    field.Write(data, FromVariant<Value>(value));
            });
        };
    }
    template<class Value>
    static platform::DispatchHandler GetMeasure(RecordField<Measures, Value> field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            call.result = ToVariant(field.Read(static_cast<Self&>(self).ReadMeasures()));
            return platform::S_OK;
        };
    }
    static platform::DispatchHandler ColourGetter(RecordField<Data, std::array<float, 3>> field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            const std::array<float, 3> parts = field.Read(static_cast<Self&>(self).ReadData());
            call.result = platform::Variant(ColourRefOf(parts[0], parts[1], parts[2]));
            return platform::S_OK;
        };
    }
    static platform::DispatchHandler ColourSetter(RecordField<Data, std::array<float, 3>> field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            const std::array<float, 3> parts = ColourParts(call.arguments[0].AsI4());
            return static_cast<Self&>(self).Change([field, &parts](Data& data) { field.Write(data, parts); });
        };
    }
    // The same colour given back through the method's out-argument.
    static platform::DispatchHandler ColourOutGetter(RecordField<Data, std::array<float, 3>> field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            const std::array<float, 3> parts = field.Read(static_cast<Self&>(self).ReadData());
            call.arguments[0].SetReferenced(platform::Variant(ColourRefOf(parts[0], parts[1], parts[2])));
            return platform::S_OK;
        };
    }
    // The hatch of the 2D view: its style as given and its colour.
    static platform::DispatchHandler HatchStyleSetter(RecordField<Data, int32_t> style,
                                                      RecordField<Data, std::array<float, 3>> colour)
    {
        return [style, colour](platform::DispatchObject& self, platform::DispatchCall& call) {
            const int32_t hatch = call.arguments[0].AsI4();
            const std::array<float, 3> parts = ColourParts(call.arguments[1].AsI4());
            return static_cast<Self&>(self).Change([&](Data& data) {
                style.Write(data, hatch);
                colour.Write(data, parts);
            });
        };
    }
    // Either out-argument may be missing.
    static platform::DispatchHandler HatchStyleGetter(RecordField<Data, int32_t> style,
                                                      RecordField<Data, std::array<float, 3>> colour)
    {
        return [style, colour](platform::DispatchObject& self, platform::DispatchCall& call) {
            const Data data = static_cast<Self&>(self).ReadData();
            const std::array<float, 3> parts = colour.Read(data);
            call.arguments[0].SetReferenced(platform::Variant(style.Read(data)));
            call.arguments[1].SetReferenced(platform::Variant(ColourRefOf(parts[0], parts[1], parts[2])));
            return platform::S_OK;
        };
    }
    // A flag stored as 1 or 0 (VARIANT_TRUE arrives as -1).
    template<class Value>
    static platform::DispatchHandler GetFlag(RecordField<Data, Value> field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            call.result = platform::Variant(field.Read(static_cast<Self&>(self).ReadData()) != 0);
            return platform::S_OK;
        };
    }
    template<class Value>
    static platform::DispatchHandler PutFlag(RecordField<Data, Value> field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            const Value flag = call.arguments[0].AsBool() != 0 ? 1 : 0;
            return static_cast<Self&>(self).Change([field, flag](Data& data) { field.Write(data, flag); });
        };
    }
    template<class Value>
    static platform::DispatchHandler GetMeasureFlag(RecordField<Measures, Value> field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            call.result = platform::Variant(field.Read(static_cast<Self&>(self).ReadMeasures()) != 0);
            return platform::S_OK;
        };
    }
    // The kind of enclosure after DIN 277, one signed byte of the record: a
    // put keeps the low byte of the value, a get extends its sign.
    static platform::DispatchHandler EnclosureKindGetter(RecordField<Data, int8_t> field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            call.result = platform::Variant::I2(field.Read(static_cast<Self&>(self).ReadData()));
            return platform::S_OK;
        };
    }
    static platform::DispatchHandler EnclosureKindSetter(RecordField<Data, int8_t> field)
    {
        return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
            const auto kind = int8_t(uint8_t(call.arguments[0].AsI2() & 0xff));
            return static_cast<Self&>(self).Change([field, kind](Data& data) { field.Write(data, kind); });
        };
    }
    // The record's label font (a LOGFONTA) for a LabelFont: read from the
    // record as it is now, written back by read-modify-write.
    template<class Font>
    std::function<std::array<uint8_t, sizeof(Font)>()> LabelFontRead(RecordField<Data, Font> field)
    {
        return [this, field] {
            const Font font = field.Read(ReadData());
            std::array<uint8_t, sizeof(Font)> bytes{};
            std::memcpy(bytes.data(), &font, sizeof(Font));
            return bytes;
        };
    }
    template<class Font>
    std::function<void(const std::array<uint8_t, sizeof(Font)>&)> LabelFontWrite(RecordField<Data, Font> field)
    {
        return [this, field](const std::array<uint8_t, sizeof(Font)>& bytes) {
            Font font;
            std::memcpy(&font, bytes.data(), sizeof(Font));
            Change([&font, field](Data& data) { field.Write(data, font); });
        };
    }

    // The wrapper of a handle among the figures (a parent, the room ...); null
    // for 0 and for a detached or default object.
    static platform::DispatchHandler WrapperGetter(RecordField<Measures, int32_t> handle, int32_t kind)
    {
        return [handle, kind](platform::DispatchObject& self, platform::DispatchCall& call) {
            call.result = platform::Variant(FindOrCreateWrapper(handle.Read(static_cast<Self&>(self).ReadMeasures()), kind));
            return platform::S_OK;
        };
    }
    // Hands the host (slot: this handle, the other handle) the handle of the
    // library's object of the interface named that the argument holds (the
    // dwelling a room or balcony belongs to ...); a client's own object is
    // refused, since its handle cannot be read without asking it.
    static platform::DispatchHandler HandleArgumentSetter(int slot, const char* interfaceName)
    {
        return [slot, interfaceName](platform::DispatchObject& self, platform::DispatchCall& call) {
            int32_t handle = 0;
            if (const platform::HRESULT refusal = HandleArgument(call.arguments[0], interfaceName, &handle);
                refusal != platform::S_OK)
                return refusal;
            CallHostSlot<void>(HostModelCallbacks, slot, static_cast<Self&>(self).HostHandle(), handle);
            return platform::S_OK;
        };
    }
    static platform::DispatchHandler IdGetter()
    {
        return [](platform::DispatchObject& self, platform::DispatchCall& call) {
            call.result = platform::Variant(HostIdOf(static_cast<Self&>(self).Handle()));
            return platform::S_OK;
        };
    }
    static platform::DispatchHandler HistoryGetter()
    {
        return [](platform::DispatchObject& self, platform::DispatchCall& call) {
            call.result = platform::Variant(HostHistoryOf(static_cast<Self&>(self).Handle(), &self));
            return platform::S_OK;
        };
    }

    // A colour of three floats 0..1 (red, green, blue) as a COLORREF.
    static platform::DispatchHandler ColourGetter(float (Data::*colour)[3])
    {
        return [colour](platform::DispatchObject& self, platform::DispatchCall& call) {
            const std::array<float, 3> parts = ReadMember(static_cast<Self&>(self).ReadData(), colour);
            call.result = platform::Variant(ColourRefOf(parts[0], parts[1], parts[2]));
            return platform::S_OK;
        };
    }
    static platform::DispatchHandler ColourSetter(float (Data::*colour)[3])
    {
        return [colour](platform::DispatchObject& self, platform::DispatchCall& call) {
            const int32_t value = call.arguments[0].AsI4();
            return static_cast<Self&>(self).Change(
                [colour, value](Data& data) { WriteMember(data, colour, ColourParts(value)); });
        };
    }

    // Visibility through the kind's own pair of slots (handle; handle, value):
    // the put passes the value as it came (VARIANT_TRUE arrives as -1).
    static platform::DispatchHandler VisibleGetter(int slot)
    {
        return [slot](platform::DispatchObject& self, platform::DispatchCall& call) {
            call.result =
                platform::Variant(CallHostSlot<int32_t>(HostModelCallbacks, slot, static_cast<Self&>(self).Handle()) != 0);
            return platform::S_OK;
        };
    }
    static platform::DispatchHandler VisibleSetter(int slot)
    {
        return [slot](platform::DispatchObject& self, platform::DispatchCall& call) {
            CallHostSlot<void>(HostModelCallbacks, slot, static_cast<Self&>(self).Handle(),
                               int32_t(call.arguments[0].AsBool()));
            return platform::S_OK;
        };
    }

    // The item label of a design object; none for a new or default object.
    static platform::DispatchHandler ItemTextGetter()
    {
        return [](platform::DispatchObject& self, platform::DispatchCall& call) {
            const Self& object = static_cast<Self&>(self);
            call.result = platform::Variant(
                object.HasHostObject()
                    ? FromHostText(CallHostSlot<const char*>(HostSelectionCallbacks, kItemTextSlot, object.Handle()))
                    : QString());
            return platform::S_OK;
        };
    }
    // A null text goes as "".
    static platform::DispatchHandler ItemTextSetter()
    {
        return [](platform::DispatchObject& self, platform::DispatchCall& call) {
            const Self& object = static_cast<Self&>(self);
            if (object.HasHostObject()) {
                const QByteArray text = ToHostText(call.arguments[0].AsString());
                CallHostSlot<void>(HostSelectionCallbacks, kSetItemTextSlot, object.Handle(), text.constData());
            }
            return platform::S_OK;
        };
    }

    // The texture of the record's bytes at the owner's index: made by the
    // first read from the record as it is then, kept for the object's life.
    // A change made through it goes back into the record (the detached, the
    // default or the host's); classes that hear of data changes refresh it.
    static platform::DispatchHandler TextureGetter(uint8_t (Data::*bytes)[CTexture::kRecordSize], int32_t index)
    {
        return [bytes, index](platform::DispatchObject& self, platform::DispatchCall& call) {
            call.result = platform::Variant(
                platform::Ref<platform::DispatchObject>(static_cast<Self&>(self).KeptTextureOf(bytes, index)));
            return platform::S_OK;
        };
    }
    // A put copies the record of the library's texture given into the
    // object's own texture: the client's texture object is not shared.
    static platform::DispatchHandler TexturePutter(uint8_t (Data::*bytes)[CTexture::kRecordSize], int32_t index)
    {
        return [bytes, index](platform::DispatchObject& self, platform::DispatchCall& call) {
            const platform::Ref<platform::DispatchObject> given = call.arguments[0].AsObject();
            if (!given)
                return platform::E_POINTER;
            const auto* source = dynamic_cast<const CTexture*>(given.Get());
            if (!source)
                return platform::E_INVALIDARG;
            CTexture::Record record{};
            source->GetRecord(record.data());
            const platform::Ref<CTexture> own = static_cast<Self&>(self).KeptTextureOf(bytes, index);
            own->SetRecord(record.data());
            WriteBackTexture(&self, *own, index);
            return platform::S_OK;
        };
    }
    void OnDataChanged() override
    {
        if (m_textures.empty())
            return;
        const Data data = ReadData();
        for (const auto& [index, kept] : m_textures)
            kept.texture->SetRecord(data.*kept.bytes);
    }

    // Asks the host to delete a placed object (delete slot: pointer to the
    // handle); the wrapper keeps its handle until the host's notification.
    // Members with a result answer whether the host did it.
    static platform::DispatchHandler DeleteHandler(int slot)
    {
        return [slot](platform::DispatchObject& object, platform::DispatchCall& call) {
            const Self& self = static_cast<Self&>(object);
            bool deleted = false;
            if (self.IsUsable()) {
                int32_t handle = self.Handle();
                deleted = CallHostSlot<int32_t>(HostModelCallbacks, slot, &handle) != 0;
            }
            call.result = platform::Variant(deleted);
            return platform::S_OK;
        };
    }

protected:
    CModelObject(const platform::DispatchInterface* members, const ModelSlots& hostSlots, int32_t kind)
        : DispatchObject(members), m_slots(hostSlots), m_kind(kind)
    {
    }
    ~CModelObject() override
    {
        for (const auto& [index, kept] : m_textures)
            kept.texture->SetOwner(nullptr, nullptr, 0);
    }

    void SetKind(int32_t kind) { m_kind = kind; }
    // After a Place: the object stands for the host's new object (none for
    // 0) and its detached record goes; whether the host placed it.
    bool BindPlaced(int32_t handle)
    {
        m_detached.reset();
        m_detachedTexts.clear();
        SetHandle(handle);
        return handle != 0;
    }
    // Asked before every put; a failure refuses it without a host call.
    virtual platform::HRESULT MayPut() const { return platform::S_OK; }

private:
    // HostSelectionCallbacks
    static constexpr int kItemTextSlot = 18;
    static constexpr int kSetItemTextSlot = 19;

    struct KeptTexture {
        uint8_t (Data::*bytes)[CTexture::kRecordSize] = nullptr;
        platform::Ref<CTexture> texture;
    };

    const platform::Ref<CTexture>& KeptTextureOf(uint8_t (Data::*bytes)[CTexture::kRecordSize], int32_t index)
    {
        KeptTexture& kept = m_textures[index];
        if (!kept.texture) {
            kept.bytes = bytes;
            kept.texture = platform::Ref<CTexture>(new CTexture);
            kept.texture->SetOwner(this, &Self::WriteBackTexture, index);
            kept.texture->SetRecord(ReadData().*bytes);
        }
        return kept.texture;
    }
    static void WriteBackTexture(platform::DispatchObject* owner, const CTexture& texture, int32_t index)
    {
        Self& object = static_cast<Self&>(*owner);
        const auto bytes = object.m_textures.at(index).bytes;
        object.Change([&texture, bytes](Data& data) { texture.GetRecord(data.*bytes); });
    }
    void ReadDefault(Data* data) const { CallDefaultSlot(m_slots.getDefault, data); }
    template<class Record>
    void CallDefaultSlot(int slot, Record* data) const
    {
        switch (m_slots.defaultArguments) {
        case ModelSlots::DefaultArguments::KindAndData:
            CallHostSlot<void>(HostModelCallbacks, slot, m_kind, data);
            break;
        case ModelSlots::DefaultArguments::Data:
            CallHostSlot<void>(HostModelCallbacks, slot, data);
            break;
        case ModelSlots::DefaultArguments::DataAndZero:
            CallHostSlot<void>(HostModelCallbacks, slot, data, int32_t(0));
            break;
        }
    }
    // Get-record of a kind whose slot also fills the object's outline takes
    // a null outline too.
    void CallGetRecord(HostRecordType* record, Measures* measures) const
    {
        if constexpr (requires { HostRecord<Data>::kOutlineArgument; })
            CallHostSlot<void>(HostModelCallbacks, m_slots.getRecord, Handle(), record, measures,
                               static_cast<void*>(nullptr));
        else
            CallHostSlot<void>(HostModelCallbacks, m_slots.getRecord, Handle(), record, measures);
    }

    static platform::Variant ToVariant(float value) { return platform::Variant(value); }
    static platform::Variant ToVariant(int32_t value) { return platform::Variant(value); }
    static platform::Variant ToVariant(const char* text) { return platform::Variant(FromHostText(text)); }
    template<class Value>
    static Value FromVariant(const platform::Variant& value)
    {
        if constexpr (std::is_same_v<Value, float>)
            return value.AsR4();
        else
            return Value(value.AsI4());
    }

    template<class Field>
    platform::HRESULT Put(Field Data::*field, const platform::Variant& value, void (*also)(Data&))
    {
        // A text lives until the record is written (a detached object keeps it).
        QByteArray text;
        if constexpr (std::is_same_v<Field, const char*>)
            text = ToHostText(value.AsString());
        return Change([&](Data& data) {
            if constexpr (std::is_same_v<Field, const char*>)
                WriteMember(data, field, text.constData());
            else if constexpr (std::is_same_v<Field, float>)
                WriteMember(data, field, value.AsR4());
            else
                WriteMember(data, field, Field(value.AsI4()));
            if (also)
                also(data);
        });
    }

    // Copies every text the detached record points to into the object.
    void KeepDetachedTexts()
    {
        std::size_t index = 0;
        for (const char* Data::*field : RecordTexts<Data>::fields) {
            const char* text = ReadMember(*m_detached, field);
            QByteArray& kept = m_detachedTexts[index++];
            // The old copy goes only after the new one is made.
            QByteArray copy = text ? QByteArray(text) : QByteArray("");
            kept.swap(copy);
            WriteMember(*m_detached, field, kept.constData());
        }
    }

    const ModelSlots m_slots;
    int32_t m_kind;
    std::unique_ptr<Data> m_detached;
    std::map<std::size_t, QByteArray> m_detachedTexts;
    std::map<int32_t, KeptTexture> m_textures;
};

} // namespace dmconn
