// Stand-in for the host's stair and window module. Its window functions
// forward to the running stand-in host (its exported DomalSimAusb<name>
// functions over the fixture's windows), which journals each call; of the
// stair functions it forwards the figures (DomalSimAusbStairFigures over
// the fixture's staircases), the others answer 0. The banister catalogue
// comes from the host's DomalSimOriginInfo. The library binds these
// functions by name.
#include "OpeningRecords.h"

#include <cstdint>

#include <dlfcn.h>

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {

// The host's function of the name, called with the arguments; 0 without it.
template<class Result, class... Arguments>
Result Forward(const char* name, Arguments... arguments)
{
    const auto function = reinterpret_cast<Result (*)(Arguments...)>(dlsym(RTLD_DEFAULT, name));
    return function ? function(arguments...) : Result{};
}

using dmconn::WindowConstructionRecord;

} // namespace

EXPORTED int32_t TreppeOcxHoleDatenAllg(int32_t stair, void* figures)
{
    return Forward<int32_t>("DomalSimAusbStairFigures", stair, figures);
}
EXPORTED int32_t TreppeOcxGetAnzahlPfostenObjekte(int32_t* count)
{
    *count = 0;
    return 0;
}
EXPORTED const char* TreppeOcxGetPfostenBezeichnung(int32_t) { return nullptr; }
EXPORTED const char* TreppeOcxGetPfostenObjektNamen(int32_t) { return nullptr; }
EXPORTED int32_t TreppeOcxCreateHandlePolygonaleWendeltreppe(int32_t, double, int32_t* stair)
{
    *stair = 0;
    return 0;
}
EXPORTED int32_t Treppen32FreeHandle(int32_t) { return 0; }
EXPORTED int32_t TreppeOcxGetPropertysPolygonaleWendeltreppe(int32_t, void*, void*) { return 0; }
EXPORTED int32_t TreppeOcxSetPropertysPolygonaleWendeltreppe(const void*, const void*, int32_t) { return 0; }
EXPORTED int32_t TreppeOcxSetName(const char*, int32_t) { return 0; }
EXPORTED const char* TreppeOcxGetName(int32_t) { return nullptr; }
EXPORTED int32_t TreppeOcxHoleLaengen(int32_t, double*, double*) { return 0; }
EXPORTED int32_t TreppeOcxHoleSummeStufenLaengen(int32_t, int32_t, double*) { return 0; }

EXPORTED int32_t FensterOcxHoleDaten(int32_t key, WindowConstructionRecord* record)
{
    return Forward<int32_t>("DomalSimAusbHoleDaten", key, record);
}
EXPORTED int32_t FensterOcxSetzeDaten(const WindowConstructionRecord* record, int32_t key)
{
    return Forward<int32_t>("DomalSimAusbSetzeDaten", record, key);
}
EXPORTED int32_t FensterOcxIsMakro(int32_t key) { return Forward<int32_t>("DomalSimAusbIsMakro", key); }
EXPORTED int32_t FensterOcxIsTuerMakro(int32_t key) { return Forward<int32_t>("DomalSimAusbIsTuerMakro", key); }
EXPORTED int32_t FensterOcxGetMakroRecord(int32_t key, int32_t* size, void** buffer)
{
    return Forward<int32_t>("DomalSimAusbGetMakroRecord", key, size, buffer);
}
EXPORTED int32_t FensterOcxSetMakroRecord(int32_t key, int32_t size, const void* bytes, int32_t preserveSize)
{
    return Forward<int32_t>("DomalSimAusbSetMakroRecord", key, size, bytes, preserveSize);
}
EXPORTED int32_t FensterOcxIsSchoeck(int32_t key) { return Forward<int32_t>("DomalSimAusbIsSchoeck", key); }
EXPORTED int32_t FensterOcxGetSchoeckFensterLogName(int32_t key, int32_t* capacity, char* text)
{
    return Forward<int32_t>("DomalSimAusbBasementText", "FensterLogName", key, capacity, text);
}
EXPORTED int32_t FensterOcxGetSchoeckFensterFileName(int32_t key, int32_t* capacity, char* text)
{
    return Forward<int32_t>("DomalSimAusbBasementText", "FensterFileName", key, capacity, text);
}
EXPORTED int32_t FensterOcxGetSchoeckSchachtLogName(int32_t key, int32_t* capacity, char* text)
{
    return Forward<int32_t>("DomalSimAusbBasementText", "SchachtLogName", key, capacity, text);
}
EXPORTED int32_t FensterOcxGetSchoeckSchachtFileName(int32_t key, int32_t* capacity, char* text)
{
    return Forward<int32_t>("DomalSimAusbBasementText", "SchachtFileName", key, capacity, text);
}

EXPORTED int32_t VarGelGetOriginInfo(int32_t origin, int32_t* kind, int32_t* size, char* text)
{
    return Forward<int32_t>("DomalSimOriginInfo", origin, kind, size, text);
}
