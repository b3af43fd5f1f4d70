#include "strings/ResStrings.h"

#include "strings/StringTable.h"

namespace platform {

namespace {

const StringTable* g_installedTable = nullptr; // used on the GUI thread only

} // namespace

void InstallStringTable(const StringTable* table)
{
    g_installedTable = table;
}

const StringTable* InstalledStringTable()
{
    return g_installedTable;
}

QString LoadStr(uint32_t id)
{
    return g_installedTable ? g_installedTable->text(id) : QString();
}

} // namespace platform
