// A stair and window component of an older version: it has the first eight
// functions and the window functions, but no TreppeOcxSetName. Each answers
// a number that tells it was reached.
#include <cstdint>

#define EXPORTED extern "C" __attribute__((visibility("default")))

EXPORTED int32_t TreppeOcxHoleDatenAllg(int32_t, void*) { return 101; }
EXPORTED int32_t TreppeOcxGetAnzahlPfostenObjekte(int32_t* count)
{
    *count = 4;
    return 102;
}
EXPORTED const char* TreppeOcxGetPfostenBezeichnung(int32_t) { return "Pfosten"; }
EXPORTED const char* TreppeOcxGetPfostenObjektNamen(int32_t) { return "pfosten.dmo"; }
// The height travels as a double: the answer tells whether it arrived whole.
EXPORTED int32_t TreppeOcxCreateHandlePolygonaleWendeltreppe(int32_t kind, double height, int32_t* stair)
{
    *stair = kind;
    return height == 2.75 ? 105 : 0;
}
EXPORTED int32_t Treppen32FreeHandle(int32_t) { return 106; }
EXPORTED int32_t TreppeOcxGetPropertysPolygonaleWendeltreppe(int32_t, void*, void*) { return 107; }
EXPORTED int32_t TreppeOcxSetPropertysPolygonaleWendeltreppe(const void*, const void*, int32_t) { return 108; }
EXPORTED const char* TreppeOcxGetName(int32_t) { return "Treppe"; }
EXPORTED int32_t FensterOcxIsMakro(int32_t) { return 113; }
