#pragma once
// The string table compiled into the library (it has no resource bundle).
#include <QString>

#include <cstdint>

namespace dmconn {

// The text of a string id; empty for an id the table does not hold.
QString LoadDomalString(uint32_t id);

} // namespace dmconn
