/*
 * Connects the calls a client makes on a platform to the fields of its record and to the model
 * slots of the host. A table built once pairs member names and call kinds with handlers, the
 * general ones for solids first and the platform's own after them. The style handlers keep no
 * state: each holds just the field it serves, reads through ReadData and writes through Change.
 * Placing goes another way, from PlaceOnStory to the inherited PlaceSolid.
 */
#include "CPlatform.h"

#include "CPoly2DWithHoles.h"
#include "ModelKinds.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {

// A style is a short to clients: put sign-extended, read as its low 16 bits.
DispatchHandler StyleGetter(RecordField<PlatformRecord, int32_t> field)
{
    return [field](DispatchObject& self, DispatchCall& call) {
        // The narrowing keeps the value in the range of a short: a stored 40000 reaches the client
        // as 40000 - 65536 = -25536.
        call.result = Variant::I2(int16_t(field.Read(static_cast<CPlatform&>(self).ReadData())));
        return S_OK;
    };
}

DispatchHandler StyleSetter(RecordField<PlatformRecord, int32_t> field)
{
    return [field](DispatchObject& self, DispatchCall& call) {
        const int32_t style = call.arguments[0].AsI2();
        // The style is captured by value, so the edit needs nothing more from the call. What
        // Change returns becomes the result of the put.
        return static_cast<CPlatform&>(self).Change([field, style](PlatformRecord& data) { field.Write(data, style); });
    };
}
} // namespace

CPlatform::CPlatform() : CShapedSolid(&Members(), kSlots, {kPlaceSlot, kReshapeSlot, kAfterMoveSlot}) {}

const DispatchInterface& CPlatform::Members()
{
    using K = DispatchKind;
    // A local static is filled on first use and lives to the end of the program, so every platform
    // can share the one table by pointer.
    static const DispatchInterface table = [] {
        std::vector<typelib::MemberHandler> handlers = SolidMembers();
        handlers.insert(handlers.end(), {
                {"BorderColor", K::PropertyPut, ColourSetter(&R::borderColour)},
                {"BorderColor", K::PropertyGet, ColourGetter(&R::borderColour)},
                {"BorderStyle", K::PropertyPut, StyleSetter(HOST_FIELD(R, borderStyle))},
                {"BorderStyle", K::PropertyGet, StyleGetter(HOST_FIELD(R, borderStyle))},
                {"FillColor", K::PropertyPut, ColourSetter(&R::fillColour)},
                {"FillColor", K::PropertyGet, ColourGetter(&R::fillColour)},
                {"FillStyle", K::PropertyPut, StyleSetter(HOST_FIELD(R, fillStyle))},
                {"FillStyle", K::PropertyGet, StyleGetter(HOST_FIELD(R, fillStyle))},
                {"Story", K::PropertyGet, WrapperGetter(HOST_FIELD(PlatformMeasures, story), kStoryKind)},
                {"ItemText", K::PropertyPut, ItemTextSetter()},
                {"ItemText", K::PropertyGet, ItemTextGetter()},
                {"Texture", K::Method, TextureByIndex({&R::texture0, &R::texture1, &R::texture2, &R::texture3})},
                {"Delete", K::Method, DeleteHandler(kDeleteSlot)},
                {"id", K::Method, IdGetter()},
                {"History", K::Method, HistoryGetter()},
            });
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IPlatform"), handlers);
    }();
    return table;
}

bool CPlatform::PlaceOnStory(const StoryPlacement& placement)
{
    // The cast gives null for an empty shape and for one of another class alike, and Place takes
    // null as no outline.
    return Place(placement.story, dynamic_cast<const CPoly2DWithHolesCollection*>(placement.shape.Get()));
}

} // namespace dmconn
