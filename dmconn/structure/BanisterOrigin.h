#pragma once
// The banister catalogue's names live in the host's stair and window module
// (string 18). Banisters bind its origin function by name on their own,
// apart from the binding of the module's stair and window functions, so
// that neither marks the other as done. A module that cannot be bound is
// reported once per process.
#include <QString>

#include <cstdint>
#include <optional>

namespace dmconn {

// True when the module and VarGelGetOriginInfo are bound.
bool BindBanisterOrigin();

// The catalogue name of a banister's origin reference; none without the
// module or when it fails.
std::optional<QString> BanisterCatalogName(int32_t origin);

} // namespace dmconn
