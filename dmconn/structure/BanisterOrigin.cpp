#include "BanisterOrigin.h"

#include "HostModuleBinding.h"
#include "HostText.h"

#include <vector>

namespace dmconn {

namespace {

constexpr uint32_t kModuleString = 18;
// A catalogue name is short; a larger size the module reports is refused.
constexpr int32_t kMaxNameSize = 64 * 1024;

using OriginInfoFunction = int32_t (*)(int32_t origin, int32_t* kind, int32_t* size, char* text);

ModuleFunction g_originInfo = nullptr;
HostModuleBoundOnce g_module;

const ModuleFunctionSlot kFunctions[] = {{"VarGelGetOriginInfo", &g_originInfo}};

} // namespace

bool BindBanisterOrigin()
{
    return g_module.Bind(kModuleString, kFunctions);
}

// The module reports the size the text needs (terminator included), then
// writes it into a buffer of that size.
std::optional<QString> BanisterCatalogName(int32_t origin)
{
    if (!BindBanisterOrigin())
        return std::nullopt;
    const auto originInfo = reinterpret_cast<OriginInfoFunction>(g_originInfo);
    int32_t kind = 0;
    int32_t size = 0;
    if (originInfo(origin, &kind, &size, nullptr) == 0 || size < 1 || size > kMaxNameSize)
        return std::nullopt;
    std::vector<char> text(std::size_t(size), '\0');
    if (originInfo(origin, &kind, &size, text.data()) == 0)
        return std::nullopt;
    text.back() = '\0';
    return FromHostText(text.data());
}

} // namespace dmconn
