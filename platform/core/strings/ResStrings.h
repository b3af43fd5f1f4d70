#pragma once

#include "strings/FormatStr.h"

#include <QString>

#include <cstdint>

namespace platform {

class StringTable;

// Makes the table the one that LoadStr reads (the program's bundle does this
// at start-up). The table is borrowed and must outlive its use; null removes it.
void InstallStringTable(const StringTable* table);
const StringTable* InstalledStringTable();

// The text of the id from the installed table; empty when the id does not
// exist or no table is installed. Nothing is shown either way.
QString LoadStr(uint32_t id);

// The text of the id used as a printf-style format for the arguments, checked
// conversion by conversion as FormatStr does; empty when the id does not exist.
template <typename... Args>
QString FormatResStr(uint32_t id, const Args&... args)
{
    return FormatStr(LoadStr(id), args...);
}

} // namespace platform
