#pragma once
// Reading a member's arguments the way the host wants them: a VARIANT_BOOL
// is true when not 0 and goes to the host as 1 or 0.
#include "Variant.h"

namespace dmconn {

inline bool IsTrue(const platform::Variant& value) { return value.AsBool() != platform::VARIANT_FALSE; }
inline int32_t OneIfTrue(const platform::Variant& value) { return IsTrue(value) ? 1 : 0; }

} // namespace dmconn
