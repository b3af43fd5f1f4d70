#pragma once
// The host's type library as data: identity, enumerations, interfaces with
// their members, DISPIDs and parameter types, and coclasses. The data is
// generated from common/typelib/Domal.typelib; this header is what code reads it
// through. BuildDispatchInterface turns an interface into the member table of
// the automation runtime, with the handlers the class implements (E_NOTIMPL
// stands in for a member a class gives no handler).
#include "DispatchInterface.h"
#include "HResult.h"
#include "Variant.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace dmconn::typelib {

enum ParamMode : uint8_t { ParamIn, ParamOut, ParamInOut };
// What a member may delete: nothing, objects other than the one it is called
// on, or that object itself (with what belongs to it).
enum Deletion : uint8_t { DeletesNothing, DeletesOthers, DeletesItself };

struct ParamInfo {
    const char* name;
    const char* type;  // as declared: long, BSTR, IWall, DM_Input_Modi ...
    platform::VARTYPE vt;  // VT_BYREF set for out and in/out parameters
    ParamMode mode;
};

struct MemberInfo {
    const char* name;
    platform::DispatchKind kind;
    platform::DISPID dispid;
    int slot;  // vtable position, -1 where it is not fixed
    size_t firstParam;
    size_t paramCount;
    platform::VARTYPE result;  // VT_EMPTY: no result
    const char* resultType;  // null: no result
    // The member ends the calling client's session (its start, or the
    // host): a caller that walks every member calls it last.
    bool endsSession;
    // The member changes what the host holds (its model, views, settings or
    // user interface): every put, and every method not marked as one that
    // only reads. A client whose session has ended may call only the others.
    bool changes;
    // Whether the member may delete objects a client holds: a caller that
    // walks every member calls those after every other member of every
    // object, the ones that delete their own object last.
    Deletion deletes;
};

struct EnumValueInfo {
    const char* name;
    int32_t value;
};

struct EnumInfo {
    const char* name;
    int declared;  // names the library declares
    bool open;  // only some of the names are fixed; the others are left out
    std::span<const EnumValueInfo> values;
};

struct InterfaceInfo {
    const char* name;
    const char* iid;  // empty where the library fixes none
    const char* base;
    int declared;  // members the library declares (0 for the event interface)
    bool dispatchOnly;  // the event interface: no vtable, events only
    std::span<const MemberInfo> members;
};

struct CoclassInfo {
    const char* name;
    const char* clsid;
    const char* defaultInterface;
    const char* source;  // null: no event interface
};

struct LibraryInfo {
    const char* name;
    const char* libid;
    const char* version;
    uint32_t locale;
    const char* helpFile;
    std::span<const EnumInfo> enums;
    std::span<const InterfaceInfo> interfaces;
    std::span<const CoclassInfo> coclasses;
    const ParamInfo* params;

    std::span<const ParamInfo> ParamsOf(const MemberInfo& member) const
    {
        return {params + member.firstParam, member.paramCount};
    }
};

const LibraryInfo& Library();

// Null when the library has no such interface, enumeration or coclass.
const InterfaceInfo* FindInterface(const char* name);
const EnumInfo* FindEnum(const char* name);
const CoclassInfo* FindCoclass(const char* name);

// A handler for one member, picked by name and kind.
struct MemberHandler {
    const char* name;
    platform::DispatchKind kind;
    platform::DispatchHandler handler;
};

// The runtime's member table of an interface: parameter types and results
// from the library (an out parameter that is the member's result becomes the
// Invoke result), handlers from the list, E_NOTIMPL for the rest.
platform::DispatchInterface BuildDispatchInterface(const InterfaceInfo& info, const std::vector<MemberHandler>& handlers);

}  // namespace dmconn::typelib
