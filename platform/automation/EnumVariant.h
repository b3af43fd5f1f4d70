#pragma once
// The enumerator of a collection (IEnumVARIANT) as it is reached over the
// bus: an object with four members at fixed DISPIDs. A collection's
// _NewEnum (DISPID_NEWENUM) hands such an object out.
//
//   Next(long count, out long fetched) -> VT_ARRAY | VT_VARIANT
//       the next elements, at most count; S_FALSE when fewer than count came
//   Skip(long count)       S_OK, or DISP_E_BADINDEX onto or past the end
//   Reset()                back to the first element
//   Clone() -> IUnknown    a new enumerator at the same position
#include "DispatchInterface.h"

namespace platform {

constexpr DISPID DISPID_NEWENUM = -4;

namespace enumvariant {
constexpr DISPID Next = 1;
constexpr DISPID Skip = 2;
constexpr DISPID Reset = 3;
constexpr DISPID Clone = 4;
}

// The member table of an enumerator with these handlers.
DispatchInterface EnumVariantInterface(DispatchHandler next, DispatchHandler skip, DispatchHandler reset,
                                       DispatchHandler clone);

} // namespace platform
