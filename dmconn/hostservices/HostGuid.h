#pragma once
// GUIDs as the host keeps them (16 bytes: three little-endian fields, then
// eight bytes) and in their registry text form, upper case in braces.
#include <QString>

#include <cstdint>

namespace dmconn {

QString GuidText(const uint8_t* bytes);
// The 16 bytes of a GUID text ("{...}" or without braces, either case);
// false, and nothing written, for a text that is no GUID.
bool ParseGuidText(const QString& text, uint8_t* bytes);

} // namespace dmconn
