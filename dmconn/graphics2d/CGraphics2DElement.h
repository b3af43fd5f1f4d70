#pragma once
// The common part of the five 2D element classes (line, polygon, shape,
// label, image): the element object keeps only the index of its record in
// the element table and where it is placed; every property reads the
// record's data and every write is one change bracket. The collections and
// the host callbacks drive an element through the public operations here
// (in-process only); clients see the 23 members of IGraphics2DObject.
//
// Once the host has freed its record (or the record was reused), an element
// behaves as one without a record: gets answer zeros, puts are dropped.
#include "CPoint2DCollection.h"
#include "DrawableValues.h"
#include "GraphicElementRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"
#include "DomalTypeLibrary.h"

#include <cstdint>
#include <vector>

namespace dmconn {

class CGraphics2DCollection;

class CGraphics2DElement : public platform::DispatchObject {
public:
    // Takes a record for the connection; false when the table is full.
    bool Create(int32_t connection, int32_t layer);
    // Binds a record that the foil import took for the connection.
    void AttachImportedRecord(int32_t index, int32_t connection, int32_t layer);

    void PlaceOnStory(int32_t story, int32_t cut);
    void DetachFrom(int32_t story, int32_t cut, bool removeFromCollection);
    void AttachTo(int32_t story, int32_t cut);
    // The record's index; kNoElement without a (live) record.
    int32_t GetIndex() const;
    // The collection's switch of redrawing.
    void EnableUpdateFromCollection(bool enabled);
    // The previous state.
    bool SetSelected(bool selected);
    void RemoveFromCollection();
    platform::Ref<CPoint2DCollection> GetCustomMarks();
    // Dims and disables (or enables) the element; unless always, only when
    // its state differs.
    void SetDisabled(bool dimAndDisable, bool always);
    int32_t Story() const { return m_story; }
    int32_t Cut() const { return m_cut; }

protected:
    explicit CGraphics2DElement(const platform::DispatchInterface* members);
    ~CGraphics2DElement() override;

    // Hooks: each class writes its kind; a label its font; a polygon the
    // points it keeps itself when a held update is applied.
    virtual void InitKind() = 0;
    virtual void WriteObjectState() {}
    virtual void FlushPendingState(GraphicElementData&) {}

    // The record's data; zeros without a record.
    const GraphicElementData& ReadElementData() const;
    // The data to change; without a record a scratch area whose change is lost.
    GraphicElementData& BeginElementChange(bool withUndo);
    void CommitElementChange(bool selectionChanged);
    // Data of this element's live record, else null.
    GraphicElementData* LiveData() const;
    void MarkChanged() { m_changed = true; }

    // The member table of a class: the 23 members every element has, then
    // the class's own interface with its handlers.
    static platform::DispatchInterface BuildElementInterface(const char* interfaceName,
                                                             const std::vector<typelib::MemberHandler>& own);

    // Handlers of a field of the element data: get, and a put that brackets
    // a change with undo. A float put refuses what the painting cannot
    // draw (E_INVALIDARG, the element unchanged).
    template<class Field>
    static platform::DispatchHandler FieldGet(Field GraphicElementData::*field);
    template<class Field>
    static platform::DispatchHandler FieldPut(Field GraphicElementData::*field);
    // A field's put and get under one name; the groups of fields the classes share.
    using MemberList = std::vector<typelib::MemberHandler>;
    template<class Field>
    static void AddField(MemberList& members, const char* name, Field GraphicElementData::*field)
    {
        members.push_back({name, platform::DispatchKind::PropertyPut, FieldPut(field)});
        members.push_back({name, platform::DispatchKind::PropertyGet, FieldGet(field)});
    }
    // BorderColor, BorderStyle, BorderWidth, DrawMode.
    static void AddBorderFields(MemberList& members);
    // BackColor, BackStyle, FillColor, FillStyle.
    static void AddFillFields(MemberList& members);
    // left, top, width, height of a box.
    static void AddBoxFields(MemberList& members);
    // A flag that puts set for any non-zero value (with undo).
    static platform::DispatchHandler FlagBitGet(uint16_t bit);
    static platform::DispatchHandler FlagBitPut(uint16_t bit);
    static platform::HRESULT Disable(platform::DispatchObject& self, platform::DispatchCall& call);
    // The hatch of a filled polygon or shape by the hatch module's id.
    static platform::HRESULT PutHatchId(platform::DispatchObject& self, platform::DispatchCall& call);
    static platform::HRESULT GetHatchId(platform::DispatchObject& self, platform::DispatchCall& call);

private:
    // The largest magnitude a client may set of a float field: an angle, a
    // pen width, else a plan position, length or size.
    static double LargestValueOf(float GraphicElementData::*field);
    static std::vector<typelib::MemberHandler> ObjectMembers();
    // Whether finding the owner may make its object: adding to an owner makes
    // it, removing only looks at owners a client already has (none is made
    // while the library shuts down).
    enum class OwnerLookup { MakeOwner, ExistingOwner };
    platform::Ref<CGraphics2DCollection> GetOwnerCollection(OwnerLookup lookup) const;
    void ApplyUpdateSwitches(bool fromElement);
    void ReleaseRecord();
    platform::HRESULT GetCustomMarksMember(platform::DispatchCall& call);
    platform::HRESULT GetCut(platform::DispatchCall& call);
    platform::HRESULT GetStory(platform::DispatchCall& call);
    platform::HRESULT EnableUpdate(platform::DispatchCall& call);
    platform::HRESULT GetLayer(platform::DispatchCall& call);
    platform::HRESULT Refresh(platform::DispatchCall& call);
    platform::HRESULT SetLayer(platform::DispatchCall& call);
    platform::HRESULT SetMarks(platform::DispatchCall& call);
    platform::HRESULT ZOrder(platform::DispatchCall& call);

    int32_t m_index = kNoElement;
    uint32_t m_generation = 0;
    int32_t m_layer = 0;
    int32_t m_story = 0;
    int32_t m_cut = 0;
    int32_t m_connection = 0;
    platform::Ref<CPoint2DCollection> m_customMarks;
    bool m_heldByElement = false;
    bool m_heldByCollection = false;
    bool m_changed = false;
};

template<class Field>
platform::DispatchHandler CGraphics2DElement::FieldGet(Field GraphicElementData::*field)
{
    return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
        const Field value = static_cast<CGraphics2DElement&>(self).ReadElementData().*field;
        if constexpr (sizeof(Field) == 2)
            call.result = platform::Variant::I2(int16_t(value));
        else if constexpr (std::is_floating_point_v<Field>)
            call.result = platform::Variant(value);
        else
            call.result = platform::Variant(int32_t(value));
        return platform::S_OK;
    };
}

template<class Field>
platform::DispatchHandler CGraphics2DElement::FieldPut(Field GraphicElementData::*field)
{
    return [field](platform::DispatchObject& self, platform::DispatchCall& call) {
        auto& element = static_cast<CGraphics2DElement&>(self);
        const platform::Variant& value = call.arguments[0];
        Field stored;
        if constexpr (sizeof(Field) == 2)
            stored = Field(value.AsI2());
        else if constexpr (std::is_floating_point_v<Field>) {
            stored = value.AsR4();
            if (!drawable::IsDrawableFloat(stored, LargestValueOf(field)))
                return platform::E_INVALIDARG;
        } else
            stored = Field(value.AsI4());
        element.BeginElementChange(true).*field = stored;
        element.CommitElementChange(false);
        return platform::S_OK;
    };
}

} // namespace dmconn
