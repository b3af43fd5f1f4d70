#include "DefaultObjects.h"

#include "CCeiling.h"
#include "CChimney.h"
#include "CDimension.h"
#include "CGuide.h"
#include "CLabeling.h"
#include "CDomal.h"
#include "CDoor.h"
#include "CHole.h"
#include "CHedge.h"
#include "CSupport.h"
#include "CTerrain.h"
#include "CUnterUeberzug.h"
#include "CWall.h"

namespace dmconn {

using namespace platform;

namespace {

// How a request names its entry: by its type argument, by a door type below
// the host's number of door types, by the beam's over-or-under flag (0 or
// 1), or none (a kind without types).
enum class Index { None, Type, DoorType, OverBeam };

constexpr int kDoorTypeCountSlot = 234;  // HostModelCallbacks (&count)

// One default kind: its member, how the entry is found, the highest type the
// host documents (DM_Max_Type_IDs) and the making of its object for an
// entry.
struct DefaultRow {
    const char* member;
    Index index;
    int32_t maxType;
    Ref<DispatchObject> (*make)(int32_t type);
};

template<class T>
Ref<DispatchObject> DefaultOf(int32_t type)
{
    Ref<T> object(new T);
    object->BindDefault(type);
    return object;
}

Ref<DispatchObject> DefaultHole(int32_t)
{
    Ref<CHole> hole(new CHole);
    hole->BindDefault(0);
    return hole;
}

Ref<DispatchObject> LiveHedge(int32_t type) { return Ref<DispatchObject>(new CHedge(type, CHedge::Mode::LiveDefault)); }

const DefaultRow kDefaults[] = {
    {"GetDefaultCeiling", Index::None, 0, &DefaultOf<CCeiling>},
    {"GetDefaultChimney", Index::Type, 2, &DefaultOf<CChimney>},
    {"GetDefaultDimension", Index::None, 0, &DefaultOf<CDimension>},
    {"GetDefaultDoor", Index::DoorType, 0, &DefaultOf<CDoor>},
    {"GetDefaultGuide", Index::None, 0, &DefaultOf<CGuide>},
    {"GetDefaultHedge", Index::Type, 2, &LiveHedge},
    {"GetDefaultHole", Index::None, 0, &DefaultHole},
    {"GetDefaultLabeling", Index::None, 0, &DefaultOf<CLabeling>},
    {"GetDefaultSupport", Index::Type, 1, &DefaultOf<CSupport>},
    {"GetDefaultTerrain", Index::Type, 2, &DefaultOf<CTerrain>},
    {"GetDefaultUnterUeberzug", Index::OverBeam, 1, &DefaultOf<CUnterUeberzug>},
    {"GetDefaultWall", Index::Type, 6, &DefaultOf<CWall>},
};

// A type outside 0 to the documented highest one names no default: tables
// have a fixed size, so a client cannot make one grow.
DispatchHandler DefaultHandler(const DefaultRow& row)
{
    return [&row](DispatchObject& self, DispatchCall& call) {
        call.result = Variant(Ref<DispatchObject>());
        int32_t index = 0;
        int32_t maxType = row.maxType;
        if (row.index == Index::Type)
            index = call.arguments[0].AsI4();
        else if (row.index == Index::DoorType) {
            index = call.arguments[0].AsI4();
            int32_t doorTypes = 0;
            CallHostSlot<void>(HostModelCallbacks, kDoorTypeCountSlot, &doorTypes);
            maxType = doorTypes - 1;
        }
        else if (row.index == Index::OverBeam)
            index = call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0;
        if (index < 0 || index > maxType)
            return DISP_E_BADINDEX;
        call.result = Variant(static_cast<CDomal&>(self).Defaults().Kept(
            row.member, std::size_t(index), std::size_t(maxType) + 1, [&row, index] { return row.make(index); }));
        return S_OK;
    };
}

} // namespace

Ref<DispatchObject> DefaultObjects::Kept(const char* kind, std::size_t index, std::size_t entries,
                                         const std::function<Ref<DispatchObject>()>& make)
{
    std::vector<Ref<DispatchObject>>& table = m_tables[kind];
    // A table only grows, up to the entries the kind can have.
    if (table.size() < entries)
        table.resize(entries);
    if (!table[index])
        table[index] = make();
    return table[index];
}

void AddDefaultObjectMembers(std::vector<typelib::MemberHandler>& handlers)
{
    for (const DefaultRow& row : kDefaults)
        handlers.push_back({row.member, DispatchKind::Method, DefaultHandler(row)});
}

} // namespace dmconn
