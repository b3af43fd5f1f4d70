/*
 * Defines the roof component's functions once, as a macro list that takes another macro X and
 * applies it to each function. The struct at the end expands the list into typed function
 * pointers, and the binding code expands it again into the names to look up and into a walk over
 * the fields. Since these come from the same list, index i means the same function in each of
 * them, and a function is added or removed by editing the list alone. Callers fill the struct
 * first and then call through its fields; nothing here loads a module or checks a pointer.
 */
#pragma once
// The roof component's 56 functions in binding order, as the library binds
// them and the stand-in component exports them.
#include <cstdint>

namespace dmconn {

// Declared only, because the list uses it solely through pointers to pointers. Code that reads the
// polygon entries needs the full definition, while code that merely passes the arguments on does
// not. The declaration must stay ahead of the struct, where the list is expanded and the name has
// to be known; the macro text itself would not need it.
struct RoofPolygonEntry;

// The component's functions in binding order: name, result, parameters.
// "handle" is a construction handle; doubles and floats travel as such.
#define DMCONN_DACH_ENTRIES(X)                                                                        \
    X(DachOcxOeffnen, int32_t, int32_t reference)                                                     \
    X(DachOcxError, int32_t, int32_t handle, char* text2048)                                          \
    X(DachOcxSchliessen, int32_t, int32_t* handle, int32_t* reference)                                \
    X(DachOcxSetzeAnzahlKonturPunkte, int32_t, int32_t handle, int32_t count)                         \
    X(DachOcxSetzeKonturPunkt, int32_t, int32_t handle, int32_t side, double x, double y)             \
    X(DachOcxSetzeUeberstand, int32_t, int32_t handle, int32_t side, double overhang)                 \
    X(DachOcxSetzeAnzahlKnicke, int32_t, int32_t handle, int32_t side, int32_t count)                 \
    X(DachOcxSetzeKnickNeigung, int32_t, int32_t handle, int32_t side, int32_t kink, double pitch)    \
    X(DachOcxSetzeKnickHoehe, int32_t, int32_t handle, int32_t side, int32_t kink, double height)     \
    X(DachOcxHoleAnzahlKonturPunkte, int32_t, int32_t handle, int32_t* count)                         \
    X(DachOcxHoleKonturPunkt, int32_t, int32_t handle, int32_t side, double* x, double* y)            \
    X(DachOcxHoleUeberstand, int32_t, int32_t handle, int32_t side, double* overhang)                 \
    X(DachOcxHoleAnzahlKnicke, int32_t, int32_t handle, int32_t side, int32_t* count)                 \
    X(DachOcxHoleKnickNeigung, int32_t, int32_t handle, int32_t side, int32_t kink, double* pitch)    \
    X(DachOcxHoleKnickHoehe, int32_t, int32_t handle, int32_t side, int32_t kink, double* height)     \
    X(DachOcxHoleDatenAllg, int32_t, int32_t handle, void* general40)                                 \
    X(DachOcxHoleDatenDetails, int32_t, int32_t handle, void* details56)                              \
    X(DachOcxHoleDatenHlzKonst, int32_t, int32_t handle, void* timber64)                              \
    X(DachOcxHoleDatenHlzAbmes, int32_t, int32_t handle, void* sizes112)                              \
    X(DachOcxSetzeDatenAllg, int32_t, int32_t handle, const void* general40)                          \
    X(DachOcxSetzeDatenDetails, int32_t, int32_t handle, const void* details56)                       \
    X(DachOcxSetzeDatenHlzKonst, int32_t, int32_t handle, const void* timber64)                       \
    X(DachOcxSetzeDatenHlzAbmes, int32_t, int32_t handle, const void* sizes112)                       \
    X(DachOcxGetAnzahlFlaechen, int32_t, int32_t handle)                                              \
    X(DachOcxGetFlaechenTyp, int32_t, int32_t handle, int32_t face)                                   \
    X(DachOcxGetFlaechenNeigung, double, int32_t handle, int32_t face)                                \
    X(DachOcxGetFlaechenRichtung, double, int32_t handle, int32_t face)                               \
    X(DachOcxGetFlaechenVater, int32_t, int32_t handle, int32_t face)                                 \
    X(DachOcxGetAnzahlKanten, int32_t, int32_t handle, int32_t face)                                  \
    X(DachOcxGetDachkantenTyp, int32_t, int32_t handle, int32_t face, int32_t edge)                   \
    X(DachOcxGetDachkanteAktiv, int32_t, int32_t handle, int32_t face, int32_t edge)                  \
    X(DachOcxGetDachkantenNachbarflaeche, int32_t, int32_t handle, int32_t face, int32_t edge)        \
    X(DachOcxGetDachkantenPunktAnfang, int32_t, int32_t handle, int32_t face, int32_t edge, float* xyz) \
    X(DachOcxGetDachkantenPunktEnde, int32_t, int32_t handle, int32_t face, int32_t edge, float* xyz) \
    X(GaubeSetzeDaten, int32_t, int32_t dormer, const void* data152)                                  \
    X(GaubeHoleDaten, int32_t, int32_t dormer, void* data152)                                         \
    X(DachOcxNeueFlaeche, int32_t, int32_t handle, int32_t faceKind)                                  \
    X(DachOcxSetzePunkt, int32_t, int32_t handle, double x, double y, double z)                       \
    X(DachOcxDachAnalyse, int32_t, int32_t handle, int32_t autoClosure)                               \
    X(DachOcxNeuerBalken, int32_t, int32_t handle, int32_t kind, const char* name, double width,      \
      double thickness)                                                                               \
    X(DachOcxBalkenSetzeGeo, int32_t, int32_t handle, int32_t selector, double x, double y, double z) \
    X(DachOcxErzeugeHolzliste, int32_t, int32_t reference, void* timberList20)                        \
    X(DachOcxLoescheHolzliste, void, void* timberList20)                                              \
    X(DachOcxSortiereHolzliste, void, int32_t criterion, void* timberList20)                          \
    X(DachOcxSetzeUeberAlleGebaeude, int32_t, int32_t handle, int32_t flag)                           \
    X(DachOcxHoleUeberAlleGebaeude, int32_t, int32_t handle, int32_t* flag)                           \
    X(DachOcxSetFussPfette, int32_t, int32_t handle, const double* x1y1x2y2, double distance,         \
      double rightPacking)                                                                            \
    X(GaubeHoleDachDicken, int32_t, int32_t dormer, int32_t roofReference, double* covering,          \
      double* construction)                                                                           \
    X(GaubeSetzeDachDicken, int32_t, int32_t dormer, double covering, double construction)            \
    X(DachOcxGetGaubenID, int32_t, int32_t handle, int32_t face)                                      \
    X(GetRoofOutsidePolygons, void, int32_t reference, int32_t selector, RoofPolygonEntry** entries,  \
      int32_t* count)                                                                                 \
    X(GetRoofOutsideHoles, void, int32_t reference, int32_t selector, RoofPolygonEntry** entries,     \
      int32_t* count)                                                                                 \
    X(GetRoofInsidePolygons, void, int32_t reference, int32_t selector, RoofPolygonEntry** entries,   \
      int32_t* count)                                                                                 \
    X(GetRoofInsideHoles, void, int32_t reference, int32_t selector, RoofPolygonEntry** entries,      \
      int32_t* count)                                                                                 \
    X(GaubeSetzeDatenErw, int32_t, int32_t dormer, const void* data4)                                 \
    X(GaubeHoleDatenErw, int32_t, int32_t dormer, void* data4)

// Turns one list row into a pointer field. The row for DachOcxGetAnzahlFlaechen becomes "int32_t
// (*DachOcxGetAnzahlFlaechen)(int32_t handle);". The variadic part takes the whole parameter list
// with its commas, so rows can have different numbers of parameters, and a void result needs no
// special case. The parameter names only document the field and have no effect on its type. The
// macro is undefined after the struct, so other expansions of the list must bring their own. A
// line comment inside the list would swallow the following rows, because each line there continues
// with a backslash.
#define DMCONN_DACH_ENTRY_FIELD(name, result, ...) result (*name)(__VA_ARGS__);
// A plain aggregate without initial values: "DachEntries{}" holds null pointers, so the fields
// need a function before they are called. It can be copied as a whole, which is how a ready-made
// set of entries is handed over. Each field name is also the export name searched for in the
// module, so renaming a field changes the lookup. The looked-up address is cast to the field's
// type with no check, so result and parameters must match the component's function exactly. No
// calling convention is written, so the compiler's default applies to all fields.
struct DachEntries {
    DMCONN_DACH_ENTRIES(DMCONN_DACH_ENTRY_FIELD)
};
#undef DMCONN_DACH_ENTRY_FIELD

} // namespace dmconn
