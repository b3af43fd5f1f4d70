/*
 * Presents the host's guide record to dispatch clients as the members of IGuide. The constructor
 * hands the base class the member table, the host slots and the offset of the points; afterwards a
 * client's call runs a handler from that table, which reaches the record through the base's
 * ReadData or Change. The class adds no data of its own.
 */
#include "CGuide.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

// The same offset and the 4 also go to GetPos and SetPos in Members, so a change to the points has
// to be made there too.
CGuide::CGuide() : CAnnotation(&Members(), kSlots, kPlaceSlot, offsetof(R, points), 4) {}

const DispatchInterface& CGuide::Members()
{
    using K = DispatchKind;
    // The COLORREF as it is.
    const RecordField<R, int32_t> colour{offsetof(R, color)};
    const RecordField<R, int16_t> style = HOST_FIELD(R, drawStyle);
    // Built at the first call and kept, because the base gets its address. The handlers capture
    // style by value, since they outlive this call's locals.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IGuide"),
        {
            {"Color", K::PropertyPut, PutData(colour)},
            {"Color", K::PropertyGet, GetData(colour)},
            {"DrawStyle", K::PropertyPut,
             [style](DispatchObject& self, DispatchCall& call) {
                 const int16_t value = call.arguments[0].AsI2();
                 return static_cast<CGuide&>(self).Change([&](R& record) { style.Write(record, value); });
             }},
            {"DrawStyle", K::PropertyGet,
             [style](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant::I2(style.Read(static_cast<CGuide&>(self).ReadData()));
                 return S_OK;
             }},
            {"Endless", K::PropertyPut, PutFlag(HOST_FIELD(R, endless))},
            {"Endless", K::PropertyGet, GetFlag(HOST_FIELD(R, endless))},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"Story", K::PropertyGet, StoryGetter()},
            {"Delete", K::Method, DeleteHandler(kDeleteSlot)},
            {"GetPos", K::Method, PositionGetter(offsetof(R, points), 4, true)},
            {"SetPos", K::Method, PositionSetter(offsetof(R, points), 4, true)},
        });
    return table;
}

} // namespace dmconn
