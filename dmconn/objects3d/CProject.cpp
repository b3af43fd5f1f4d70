/*
 * Serves the settings of a project from one table, kProperties, whose rows can get a value from
 * ProjectValues, put it there and store it into the packed host record. ValuesOf does the reverse
 * and unpacks a record into values. For a live object a get unpacks the host's present record, and
 * a put changes one property in it and writes it back; otherwise both work on m_cache.
 * FillHostRecord builds a record from another project object by invoking its gets row by row.
 */
#include "CProject.h"

#include "HostCallbackTables.h"
#include "HostColour.h"
#include "HostText.h"

#include "DomalTypeLibrary.h"

#include <algorithm>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

// HostModelCallbacks
constexpr int kNewProjectSettingsSlot = 10;
constexpr int kWriteProjectSlot = 11;
constexpr int kReadProjectSlot = 12;
// HostSettingsCallbacks
constexpr int kPaperDimensionsSlot = 10;

// The index is the record's scale code: 20 has code 0, 50 code 1 and 100 code 2. The length must
// agree with kOwnScaleCode and with the bound of 3 in ValuesOf.
constexpr int16_t kScales[3] = {20, 50, 100};
// Marks a scale that is not in the list; its denominator then stands in a field of its own.
constexpr uint8_t kOwnScaleCode = 3;

using V = ProjectValues;
using R = ProjectRecord;

// One property: its value in the values, how a put changes the values and
// how the values go into the record (only the property's own bytes).
struct ProjectProperty {
    const char* name;
    // These are plain function pointers, so the lambdas in the table cannot capture anything and
    // get what they need as arguments.
    Variant (*get)(const V&);
    void (*put)(V&, const Variant&);
    void (*store)(R&, const V&);
};

// The record's fields sit at odd offsets: they are copied byte for byte.
template<class Value>
void Unaligned(void* field, const Value& value)
{
    // The number of bytes copied is that of Value, not of the field, so callers must pass the
    // field's exact type, as with the casts to uint16_t below.
    std::memcpy(field, &value, sizeof value);
}

// The counterpart of Unaligned. The pointer carries no type, so the caller has to name the one
// that the field has.
template<class Value>
Value Read(const void* field)
{
    Value value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

// ColourParts yields three floats, so this fills twelve bytes, the form that ColourOf reads back.
void StoreColour(void* parts, int32_t colour) { Unaligned(parts, ColourParts(colour)); }

// A new property needs a row here and a line in ValuesOf as well, since a live get sees nothing
// but what ValuesOf unpacks. New rows belong after PaperSize, whose position is used below.
const ProjectProperty kProperties[] = {
    {"BackColorDay", [](const V& v) { return Variant(v.backColorDay); },
     [](V& v, const Variant& x) { v.backColorDay = x.AsI4(); },
     [](R& r, const V& v) { StoreColour(r.backColorDay, v.backColorDay); }},
    {"BackColorNight", [](const V& v) { return Variant(v.backColorNight); },
     [](V& v, const Variant& x) { v.backColorNight = x.AsI4(); },
     [](R& r, const V& v) { StoreColour(r.backColorNight, v.backColorNight); }},
    {"OriginX", [](const V& v) { return Variant(v.origin[0]); }, [](V& v, const Variant& x) { v.origin[0] = x.AsR4(); },
     [](R& r, const V& v) { Unaligned(&r.origin[0], v.origin[0]); }},
    {"OriginY", [](const V& v) { return Variant(v.origin[1]); }, [](V& v, const Variant& x) { v.origin[1] = x.AsR4(); },
     [](R& r, const V& v) { Unaligned(&r.origin[1], v.origin[1]); }},
    {"OriginZ", [](const V& v) { return Variant(v.origin[2]); }, [](V& v, const Variant& x) { v.origin[2] = x.AsR4(); },
     [](R& r, const V& v) { Unaligned(&r.origin[2], v.origin[2]); }},
    {"PaperHeight", [](const V& v) { return Variant(v.paperHeight); },
     [](V& v, const Variant& x) { v.paperHeight = x.AsR4(); },
     [](R& r, const V& v) { Unaligned(&r.paperHeight, v.paperHeight); }},
    {"PaperSize", [](const V& v) { return Variant::I2(v.paperSize); },
     [](V& v, const Variant& x) { v.paperSize = x.AsI2(); },
     [](R& r, const V& v) { r.paperSize = uint8_t(v.paperSize & 0xff); }},
    // At most 63 characters and always a NUL: the host finds the name's end.
    {"PaperSizeName", [](const V& v) { return Variant(v.paperSizeName); },
     [](V& v, const Variant& x) { v.paperSizeName = x.AsString(); },
     [](R& r, const V& v) {
         // The cut is made after the conversion, so it counts bytes in the host's encoding.
         const QByteArray name = ToHostText(v.paperSizeName).left(sizeof r.paperSizeName - 1);
         // Clearing the field first supplies the closing NUL and wipes the old name: without it,
         // A4 written over Letter would read A4tter.
         std::memset(r.paperSizeName, 0, sizeof r.paperSizeName);
         std::memcpy(r.paperSizeName, name.constData(), std::size_t(name.size()));
     }},
    // The host's field is 16 bits wide: the value is kept whole.
    {"PaperSizePrinter", [](const V& v) { return Variant::I2(v.paperSizePrinter); },
     [](V& v, const Variant& x) { v.paperSizePrinter = x.AsI2(); },
     [](R& r, const V& v) { Unaligned(&r.paperSizePrinter, uint16_t(v.paperSizePrinter)); }},
    {"PaperWidth", [](const V& v) { return Variant(v.paperWidth); }, [](V& v, const Variant& x) { v.paperWidth = x.AsR4(); },
     [](R& r, const V& v) { Unaligned(&r.paperWidth, v.paperWidth); }},
    {"Scale", [](const V& v) { return Variant::I2(v.scale); }, [](V& v, const Variant& x) { v.scale = x.AsI2(); },
     [](R& r, const V& v) {
         // A scale of 50 is found at index 1, which stores code 1 and denominator 0. A scale of 75
         // is not found, which stores code 3 and denominator 75.
         const auto known = std::find(std::begin(kScales), std::end(kScales), v.scale);
         r.scaleCode = known != std::end(kScales) ? uint8_t(known - std::begin(kScales)) : kOwnScaleCode;
         Unaligned(&r.scaleDenominator, known != std::end(kScales) ? uint16_t(0) : uint16_t(v.scale));
     }},
    {"Unit", [](const V& v) { return Variant::I2(v.unit); }, [](V& v, const Variant& x) { v.unit = x.AsI2(); },
     [](R& r, const V& v) { r.unit = uint8_t(v.unit & 0xff); }},
    {"SheetCenterX", [](const V& v) { return Variant(v.sheetCenter[0]); },
     [](V& v, const Variant& x) { v.sheetCenter[0] = x.AsR4(); },
     [](R& r, const V& v) { Unaligned(&r.sheetCenter[0], v.sheetCenter[0]); }},
    {"SheetCenterY", [](const V& v) { return Variant(v.sheetCenter[1]); },
     [](V& v, const Variant& x) { v.sheetCenter[1] = x.AsR4(); },
     [](R& r, const V& v) { Unaligned(&r.sheetCenter[1], v.sheetCenter[1]); }},
    {"WorldRotation", [](const V& v) { return Variant(v.worldRotation); },
     [](V& v, const Variant& x) { v.worldRotation = x.AsR4(); },
     [](R& r, const V& v) { Unaligned(&r.worldRotation, v.worldRotation); }},
};

// Bound by position: PaperSize is the seventh row. A row inserted above it would hand the special
// treatment in Members to another property.
const ProjectProperty& kPaperSize = kProperties[6];

// Copies the three floats out before use, because the field may not be aligned for them, and packs
// them into one colour number.
int32_t ColourOf(const void* parts)
{
    const auto shares = Read<std::array<float, 3>>(parts);
    return ColourRefOf(shares[0], shares[1], shares[2]);
}

struct HostProject {
    ProjectRecord record{};
    ProjectInfo info{};
};

// The host fills record and info in one call. It returns no result to test, so whatever the host
// leaves untouched stays zero.
HostProject ReadCurrentProject()
{
    HostProject project;
    CallHostSlot<void>(HostModelCallbacks, kReadProjectSlot, &project.record, &project.info);
    return project;
}

Variant HostName(const char* text) { return Variant(FromHostText(text)); }

} // namespace

// Must be kept in step with the store functions in kProperties: each field has to be read here in
// the form in which it is stored there.
ProjectValues CProject::ValuesOf(const ProjectRecord& record)
{
    ProjectValues values;
    values.backColorDay = ColourOf(record.backColorDay);
    values.backColorNight = ColourOf(record.backColorNight);
    for (int i = 0; i < 3; ++i)
        values.origin[i] = Read<float>(&record.origin[i]);
    values.paperHeight = Read<float>(&record.paperHeight);
    values.paperWidth = Read<float>(&record.paperWidth);
    // The record keeps just the low byte of the paper size: 300 is stored as 44, while m_cache
    // holds the full 16 bits.
    values.paperSize = record.paperSize;
    // Undoes the cast made when storing: -1 goes into the record as 65535 and comes out as -1
    // again.
    values.paperSizePrinter = int16_t(Read<uint16_t>(&record.paperSizePrinter));
    // Code 1 gives 50 from the list. From code 3 on, the list has no entry and the denominator
    // field holds the scale itself.
    values.scale = record.scaleCode < 3 ? kScales[record.scaleCode] : int16_t(Read<uint16_t>(&record.scaleDenominator));
    values.unit = record.unit;
    // Readers stop at 64 bytes: the name need not end in a NUL.
    values.paperSizeName = FromHostText(QByteArray(record.paperSizeName, int(strnlen(record.paperSizeName, 64))).constData());
    values.worldRotation = Read<float>(&record.worldRotation);
    for (int i = 0; i < 2; ++i)
        values.sheetCenter[i] = Read<float>(&record.sheetCenter[i]);
    return values;
}

CProject::CProject() : DispatchObject(&Members())
{
    ProjectRecord record{};
    // A result of 0 leaves m_cache at its defaults. Unpacking the empty record instead would give
    // a scale of 20, because its scale code is 0.
    if (CallHostSlot<int32_t>(HostModelCallbacks, kNewProjectSettingsSlot, &record) == 0)
        return;
    m_cache = ValuesOf(record);
    // The sheet centre from the host is dropped here, whereas InitFromHost keeps it.
    m_cache.sheetCenter[0] = m_cache.sheetCenter[1] = 0;
}

// The result of the call is not looked at: if the host fills nothing, the cache takes the values
// of a zeroed record, replacing what was put before.
void CProject::InitFromHost()
{
    ProjectRecord record{};
    CallHostSlot<int32_t>(HostModelCallbacks, kNewProjectSettingsSlot, &record);
    m_cache = ValuesOf(record);
}

// Finds each property's dispid by name, invokes the get and passes the answer through the row's
// put and store. After a false return the record is filled up to the property that failed and must
// not be used.
bool CProject::FillHostRecord(ProjectRecord* record, DispatchObject& project)
{
    *record = ProjectRecord{};
    const typelib::InterfaceInfo& members = *typelib::FindInterface("IProject");
    ProjectValues values;
    for (const ProjectProperty& property : kProperties) {
        // The kind is compared too, because the put of a property bears the same name as its get.
        const auto member = std::find_if(members.members.begin(), members.members.end(), [&property](const auto& m) {
            return m.kind == DispatchKind::PropertyGet && QLatin1String(m.name) == QLatin1String(property.name);
        });
        Variant value;
        if (member == members.members.end() ||
            project.Invoke(member->dispid, DISPATCH_PROPERTYGET, {}, &value, nullptr) != S_OK)
            return false;
        // The put has to come first: store takes its value from values, which would still hold the
        // default.
        property.put(values, value);
        property.store(*record, values);
    }
    return true;
}

// Most rows of kProperties get a generic get and put here; PaperSize has a put of its own, and the
// two names come from ProjectInfo. The table is built once and shared, so handlers must take their
// state from self.
const DispatchInterface& CProject::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = [] {
        std::vector<typelib::MemberHandler> handlers;
        for (const ProjectProperty& property : kProperties) {
            // Capturing the row by reference is sound because kProperties is static and outlasts
            // the loop.
            handlers.push_back({property.name, K::PropertyGet, [&property](DispatchObject& self, DispatchCall& call) {
                                    const auto& project = static_cast<CProject&>(self);
                                    call.result = property.get(project.m_live ? ValuesOf(ReadCurrentProject().record)
                                                                              : project.m_cache);
                                    return S_OK;
                                }});
            // The row is recognised by its address. Without this skip PaperSize would be entered
            // with two put handlers.
            if (&property == &kPaperSize)
                continue;  // its own put below
            handlers.push_back({property.name, K::PropertyPut, [&property](DispatchObject& self, DispatchCall& call) {
                                    auto& project = static_cast<CProject&>(self);
                                    const Variant& value = call.arguments[0];
                                    if (!project.m_live) {
                                        property.put(project.m_cache, value);
                                        return S_OK;
                                    }
                                    // The record is read anew for each put, and store touches one
                                    // property, so the remaining bytes go back just as the host
                                    // gave them.
                                    HostProject host = ReadCurrentProject();
                                    ProjectValues values = ValuesOf(host.record);
                                    property.put(values, value);
                                    property.store(host.record, values);
                                    CallHostSlot<void>(HostModelCallbacks, kWriteProjectSlot, &host.record);
                                    return S_OK;
                                }});
        }
        // A new project's paper size brings the host's paper dimensions.
        handlers.push_back({"PaperSize", K::PropertyPut, [](DispatchObject& self, DispatchCall& call) {
                                auto& project = static_cast<CProject&>(self);
                                // For a live project just the size byte changes; the width and
                                // height go back as they were read.
                                if (project.m_live) {
                                    HostProject host = ReadCurrentProject();
                                    ProjectValues values = ValuesOf(host.record);
                                    kPaperSize.put(values, call.arguments[0]);
                                    kPaperSize.store(host.record, values);
                                    CallHostSlot<void>(HostModelCallbacks, kWriteProjectSlot, &host.record);
                                    return S_OK;
                                }
                                project.m_cache.paperSize = call.arguments[0].AsI2();
                                // The host gets pointers straight into the cache, so its
                                // dimensions replace a width and height put earlier. A client that
                                // wants its own dimensions has to put PaperSize first.
                                CallHostSlot<int32_t>(HostSettingsCallbacks, kPaperDimensionsSlot,
                                                      int32_t(project.m_cache.paperSize), &project.m_cache.paperWidth,
                                                      &project.m_cache.paperHeight);
                                return S_OK;
                            }});
        // Makes the get for one text of ProjectInfo. An object that is not live describes no
        // existing project and answers with an empty string.
        const auto name = [](const char* ProjectInfo::*field) -> DispatchHandler {
            return [field](DispatchObject& self, DispatchCall& call) {
                call.result = static_cast<CProject&>(self).m_live ? HostName(ReadCurrentProject().info.*field)
                                                                   : Variant(QString());
                return S_OK;
            };
        };
        // Both names lie outside the record, so they have no row in kProperties and no put.
        handlers.push_back({"Name", K::PropertyGet, name(&ProjectInfo::name)});
        handlers.push_back({"ShortName", K::PropertyGet, name(&ProjectInfo::shortName)});
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IProject"), handlers);
    }();
    return table;
}

} // namespace dmconn
