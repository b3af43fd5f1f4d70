// The application's members that hand out the host's settings as objects
// (print, picture saving, zoom, walk-through, day light, backgrounds,
// persons, area calculation) and read and write the global light and the
// compass directly.
#include "CDomal.h"

#include "CBackgroundSettings.h"
#include "CDayLightSettings.h"
#include "CIIBvSettings.h"
#include "CPerson.h"
#include "CPrintSettings.h"
#include "CSavePictureSettings.h"
#include "CWalkSettings.h"
#include "CZoomSettings.h"
#include "HostCallbackTables.h"
#include "ObjectArguments.h"

namespace dmconn {

using namespace platform;

namespace {

// HostSettingsCallbacks
constexpr int kGetLightIntensitySlot = 12;
constexpr int kPutLightIntensitySlot = 13;
constexpr int kInvalidateLightSlot = 9;  // HostInputCallbacks
// HostModelCallbacks
constexpr int kGetCompassSlot = 27;
constexpr int kSetCompassSlot = 28;

// Where the north indicator stands.
struct CompassPoint {
    // The host reads and fills both floats through one pointer, so their order and type are part
    // of the call's layout.
    float x;
    float y;
};

// A member that answers a new object of the class, made by its plain constructor.
template<class Settings>
DispatchHandler NewObjectMember()
{
    return [](DispatchObject&, DispatchCall& call) {
        // Unlike SnapshotMember this runs no Init, so the class must be usable straight from its
        // constructor.
        call.result = Variant(Ref<DispatchObject>(new Settings));
        return S_OK;
    };
}

// A snapshot of the host's print or picture settings.
template<class Settings>
DispatchHandler SnapshotMember()
{
    return [](DispatchObject&, DispatchCall& call) {
        Ref<Settings> settings(new Settings);
        // Init has to run before the object is handed out; LiveSettings passes true here for the
        // live object.
        settings->Init(false);
        call.result = Variant(Ref<DispatchObject>(settings));
        return S_OK;
    };
}

// The application object's one live object of the class, made at the first call.
template<class Settings>
Variant LiveSettings(Ref<DispatchObject>& held)
{
    // held is a field of the application object and keeps its reference, so later calls answer the
    // same object even after the client has released it. It is set only after Init has returned,
    // so a half-made object is not kept.
    if (!held) {
        Ref<Settings> settings(new Settings);
        settings->Init(true);
        held = settings;
    }
    return Variant(held);
}

} // namespace

void CDomal::AddSettingsMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    // The light intensity is entered twice under one name; the kind, put or get, tells the two
    // handlers apart.
    handlers.insert(handlers.end(),
                    {
                        {"GlobalLightIntensity", K::PropertyPut, Handler(&CDomal::PutGlobalLightIntensity)},
                        {"GlobalLightIntensity", K::PropertyGet, Handler(&CDomal::GetGlobalLightIntensity)},
                        {"NewPrintSettings", K::Method, SnapshotMember<CPrintSettings>()},
                        {"NewSavePictureSettings", K::Method, SnapshotMember<CSavePictureSettings>()},
                        {"ThePrintSettings", K::Method, Handler(&CDomal::ThePrintSettings)},
                        {"TheSavePictureSettings", K::Method, Handler(&CDomal::TheSavePictureSettings)},
                        {"TheZoomSettings", K::Method, NewObjectMember<CZoomSettings>()},
                        {"TheWalkSettings", K::Method, NewObjectMember<CWalkSettings>()},
                        {"TheDayLightSettings", K::Method, NewObjectMember<CDayLightSettings>()},
                        {"InvalidateLightSettings", K::Method, Handler(&CDomal::InvalidateLightSettings)},
                        {"GetBackgroundSettings", K::Method, Handler(&CDomal::GetBackgroundSettings)},
                        {"GetCompas", K::Method, Handler(&CDomal::GetCompas)},
                        {"SetCompas", K::Method, Handler(&CDomal::SetCompas)},
                        {"GetPerson", K::Method, Handler(&CDomal::GetPerson)},
                        {"IIBvSettings", K::Method, Handler(&CDomal::IIBvSettings)},
                    });
}

HRESULT CDomal::PutGlobalLightIntensity(DispatchCall& call)
{
    CallHostSlot<void>(HostSettingsCallbacks, kPutLightIntensitySlot, call.arguments[0].AsR4());
    return S_OK;
}

HRESULT CDomal::GetGlobalLightIntensity(DispatchCall& call)
{
    // The host answers through the pointer; the starting 0 is what the client gets if the host
    // writes nothing.
    float intensity = 0.0f;
    CallHostSlot<void>(HostSettingsCallbacks, kGetLightIntensitySlot, &intensity);
    call.result = Variant(intensity);
    return S_OK;
}

HRESULT CDomal::ThePrintSettings(DispatchCall& call)
{
    call.result = LiveSettings<CPrintSettings>(m_printSettings);
    return S_OK;
}

HRESULT CDomal::TheSavePictureSettings(DispatchCall& call)
{
    call.result = LiveSettings<CSavePictureSettings>(m_savePictureSettings);
    return S_OK;
}

HRESULT CDomal::InvalidateLightSettings(DispatchCall&)
{
    // This slot is in the input table, not in the settings table that holds the intensity slots.
    CallHostSlot<void>(HostInputCallbacks, kInvalidateLightSlot);
    return S_OK;
}

// The arguments come day first; the object takes the current flag first.
HRESULT CDomal::GetBackgroundSettings(DispatchCall& call)
{
    Ref<CBackgroundSettings> settings(new CBackgroundSettings);
    // When HostFlag gives 1 for day and 0 for current, this becomes Init(false, true). Both
    // arguments are bool, so the compiler would not notice a swap.
    settings->Init(HostFlag(call.arguments[1]) != 0, HostFlag(call.arguments[0]) != 0);
    call.result = Variant(Ref<DispatchObject>(settings));
    return S_OK;
}

HRESULT CDomal::GetCompas(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    // phi and radius go in as well as out: the host first sees the caller's values, or 0 where
    // nothing is referenced. The point starts at 0, so the caller's x and y do not reach the host.
    float phi = a[1].Referenced() ? a[1].Referenced()->AsR4() : 0.0f;
    float radius = a[4].Referenced() ? a[4].Referenced()->AsR4() : 0.0f;
    CompassPoint point{};
    const int32_t found = CallHostSlot<int32_t>(HostModelCallbacks, kGetCompassSlot, HostFlag(a[0]), &phi, &point,
                                                &radius);
    // All four are written back even when the host answers 0, so the client has to look at the
    // result. If the host leaves its pointers alone, phi and radius come back with the values
    // given, x and y as 0.
    a[1].SetReferenced(Variant(phi));
    a[2].SetReferenced(Variant(point.x));
    a[3].SetReferenced(Variant(point.y));
    a[4].SetReferenced(Variant(radius));
    call.result = Variant(found != 0);
    return S_OK;
}

HRESULT CDomal::SetCompas(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    // The client passes flag, phi, x, y, radius; the host takes x and y as one pointer between phi
    // and radius. Here phi and radius go by value, not by pointer as in GetCompas.
    CompassPoint point{a[2].AsR4(), a[3].AsR4()};
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kSetCompassSlot, HostFlag(a[0]), a[1].AsR4(),
                                                &point, a[4].AsR4()) != 0);
    return S_OK;
}

HRESULT CDomal::GetPerson(DispatchCall& call)
{
    Ref<CPerson> person(new CPerson);
    // Each call makes its own object, so two calls with the same arguments do not share one as
    // calls of ThePrintSettings do.
    person->Init(call.arguments[0].AsI4(), HostFlag(call.arguments[1]) != 0);
    call.result = Variant(Ref<DispatchObject>(person));
    return S_OK;
}

HRESULT CDomal::IIBvSettings(DispatchCall& call)
{
    Ref<CIIBvSettings> settings(new CIIBvSettings);
    settings->Init(HostFlag(call.arguments[0]) != 0);
    call.result = Variant(Ref<DispatchObject>(settings));
    return S_OK;
}

} // namespace dmconn
