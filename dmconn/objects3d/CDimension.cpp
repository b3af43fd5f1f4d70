/*
 * Builds the script interface of a dimension line, mostly from the shared handlers of CAnnotation
 * and its base, each given the offset of a record field. Handlers written here cover what those do
 * not: single bytes with a shift, three flags in one call, and the fixed position. They read
 * through ReadData and write through Change, which leaves it to the base whether the detached, the
 * default or a placed record is meant.
 */
#include "CDimension.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

// Four coordinates are two points as x, y pairs; Place and PlaceAt copy exactly that many floats
// to the offset of points.
CDimension::CDimension() : CAnnotation(&Members(), kSlots, kPlaceSlot, offsetof(R, points), 4) {}

const DispatchInterface& CDimension::Members()
{
    using K = DispatchKind;
    // Makes the accessors of a one-byte field, the get first and the put second. The script sees
    // the stored byte plus delta, and the put takes delta off again and keeps the low byte. With
    // delta 1, a stored 2 reads as 3, and a put of 3 stores 2.
    const auto byte = [](std::size_t offset, int delta) -> std::pair<DispatchHandler, DispatchHandler> {
        const RecordField<R, uint8_t> field{offset};
        return {[field, delta](DispatchObject& self, DispatchCall& call) {
                    call.result = Variant::I2(int16_t(field.Read(static_cast<CDimension&>(self).ReadData()) + delta));
                    return S_OK;
                },
                [field, delta](DispatchObject& self, DispatchCall& call) {
                    const auto value = uint8_t((call.arguments[0].AsI2() - delta) & 0xff);
                    return static_cast<CDimension&>(self).Change([&](R& record) { field.Write(record, value); });
                }};
    };
    // Decimals are stored one lower than the script sees them; the type below is passed unshifted.
    const auto decimals = byte(offsetof(R, decimals), 1);
    const auto type = byte(offsetof(R, type), 0);
    // The order here is the argument order of GetExtendedFlags and SetExtendedFlags. The handlers
    // capture a copy of the array, since the static table outlives this local one.
    const RecordField<R, int32_t> flags[3] = {HOST_FIELD(R, withoutCentimetres), HOST_FIELD(R, withoutUnit),
                                              HOST_FIELD(R, withHeights)};
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IDimension"),
        {
            {"Architektengerecht", K::PropertyPut, PutFlag(HOST_FIELD(R, architectural))},
            {"Architektengerecht", K::PropertyGet, GetFlag(HOST_FIELD(R, architectural))},
            {"Decimals", K::PropertyPut, decimals.second},
            {"Decimals", K::PropertyGet, decimals.first},
            {"distance", K::PropertyPut, PutData(HOST_FIELD(R, distance))},
            {"distance", K::PropertyGet, GetData(HOST_FIELD(R, distance))},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"Story", K::PropertyGet, StoryGetter()},
            {"Type", K::PropertyPut, type.second},
            {"Type", K::PropertyGet, type.first},
            {"Delete", K::Method, DeleteHandler(kDeleteSlot)},
            {"GetPos", K::Method, PositionGetter(offsetof(R, points), 4, true)},
            {"SetPos", K::Method, PositionSetter(offsetof(R, points), 4, true)},
            {"GetExtendedFlags", K::Method,
             [flags](DispatchObject& self, DispatchCall& call) {
                 // Read once, so the three answers come from the same state of the record.
                 const R record = static_cast<CDimension&>(self).ReadData();
                 for (int i = 0; i < 3; ++i)
                     call.arguments[i].SetReferenced(Variant(flags[i].Read(record) != 0));
                 return S_OK;
             }},
            {"SetExtendedFlags", K::Method,
             [flags](DispatchObject& self, DispatchCall& call) {
                 // All three flags are set within a single Change, so the record is not passed on
                 // with only some of them updated. Any true value is stored as 1.
                 return static_cast<CDimension&>(self).Change([&](R& record) {
                     for (int i = 0; i < 3; ++i)
                         flags[i].Write(record, call.arguments[i].AsBool() != VARIANT_FALSE ? 1 : 0);
                 });
             }},
            {"GetExtendedType", K::Method, GetData(HOST_FIELD(R, extendedType))},
            {"SetExtendedType", K::Method, PutData(HOST_FIELD(R, extendedType))},
            // A detached dimension has no fixed position yet: 0, 0, 0, and a set is ignored.
            {"GetFixedPosition", K::Method,
             [](DispatchObject& self, DispatchCall& call) {
                 auto& dimension = static_cast<CDimension&>(self);
                 // A detached record may hold default values here, so a zeroed record stands in
                 // for it and the loop below needs no second case.
                 const R record = dimension.IsDetached() ? R{} : dimension.ReadData();
                 // The position is three floats in a row starting at fixedNormal: i = 2 reads 8
                 // bytes after it. The setter uses the same layout, so both have to change
                 // together.
                 for (int i = 0; i < 3; ++i)
                     call.arguments[i].SetReferenced(Variant(FloatAt(record, offsetof(R, fixedNormal) + 4 * i)));
                 return S_OK;
             }},
            {"SetFixedPosition", K::Method,
             [](DispatchObject& self, DispatchCall& call) {
                 auto& dimension = static_cast<CDimension&>(self);
                 // Answers success without calling Change, so a script sees no error for the
                 // ignored set.
                 if (dimension.IsDetached())
                     return S_OK;
                 return dimension.Change([&call](R& record) {
                     for (int i = 0; i < 3; ++i) {
                         const float value = call.arguments[i].AsR4();
                         std::memcpy(reinterpret_cast<char*>(&record) + offsetof(R, fixedNormal) + 4 * i, &value, 4);
                     }
                 });
             }},
        });
    return table;
}

} // namespace dmconn
