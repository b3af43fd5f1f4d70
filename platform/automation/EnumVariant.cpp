/*
 * Builds the IEnumVARIANT member table around four handlers supplied by the caller, fixing the
 * DISPIDs and types that DispatchDriver::ForEach relies on.
 */
#include "EnumVariant.h"

namespace platform {

// The table is returned by value while DispatchObject keeps only a pointer to its table, so the
// caller must store it where it outlives every enumerator that uses it, for example in a static.
DispatchInterface EnumVariantInterface(DispatchHandler next, DispatchHandler skip, DispatchHandler reset,
                                       DispatchHandler clone)
{
    using K = DispatchKind;
    // The IID of IEnumVARIANT.
    static const QUuid kIid(QStringLiteral("{00020404-0000-0000-C000-000000000046}"));
    return DispatchInterface(kIid, QStringLiteral("IEnumVARIANT"),
                             {
                                 {QStringLiteral("Next"), K::Method, enumvariant::Next,
                                  {VT_I4, VARTYPE(VT_BYREF | VT_I4)}, VARTYPE(VT_ARRAY | VT_VARIANT), std::move(next)},
                                 {QStringLiteral("Skip"), K::Method, enumvariant::Skip, {VT_I4}, VT_EMPTY,
                                  std::move(skip)},
                                 {QStringLiteral("Reset"), K::Method, enumvariant::Reset, {}, VT_EMPTY,
                                  std::move(reset)},
                                 {QStringLiteral("Clone"), K::Method, enumvariant::Clone, {}, VT_UNKNOWN,
                                  std::move(clone)},
                             });
}

} // namespace platform
