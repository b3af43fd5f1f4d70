/*
 * Loads the 2D replacement module, looks up its functions by name and hands them out by the same
 * names. The function table is either completely filled or completely null, and the module handle
 * is kept only after a full binding. A failed load leaves no handle behind, so a later call tries
 * again.
 */
#include "Proxy2DBinding.h"

#include "HostModuleBinding.h"
#include "LibraryMessages.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <dlfcn.h>

namespace dmconn {

namespace {

using Function = Proxy2DEntry;

// In the order they are looked up.
const char* const kNames[] = {"Convert2DBlobToPolsEx", "Free2DPolsEx", "Get2DBlobVersion", "Convert2DBlobToPolsEx2",
                              "Free2DPolsEx2", "Convert2DBlobToPols", "Free2DPols"};
constexpr int kCount = int(std::size(kNames));

Function g_functions[kCount] = {};
void* g_module = nullptr;

} // namespace

int BindProxy2D(void* module)
{
    std::fill(std::begin(g_functions), std::end(g_functions), nullptr);
    if (!module)
        return 0;
    for (int i = 0; i < kCount; ++i) {
        g_functions[i] = reinterpret_cast<Function>(dlsym(module, kNames[i]));
        if (!g_functions[i]) {
            // Functions found before the missing one are cleared too: if the third lookup fails,
            // the first two go back to null.
            std::fill(std::begin(g_functions), std::end(g_functions), nullptr);
            return 0;
        }
    }
    return 1;
}

bool LoadProxy2D(const QString& programFolder)
{
    if (g_module)
        return true;
    const QString name = LibraryString(5012);
    QString folder = programFolder;
    while (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        folder.chop(1);
    const QString path = name.isEmpty() ? QString() : HostModulePath(name, folder);
    if (path.isEmpty())
        return false;
    // RTLD_NOW resolves the module's symbols here, so an unresolved one fails the load instead of
    // a later call.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return false;
    if (!BindProxy2D(module)) {
        // The table is already null at this point, so no pointer into the unloaded module remains.
        dlclose(module);
        return false;
    }
    g_module = module;
    return true;
}

Proxy2DEntry Proxy2DFunction(const char* name)
{
    for (int i = 0; i < kCount; ++i) {
        if (std::strcmp(kNames[i], name) == 0)
            return g_functions[i];
    }
    return nullptr;
}

} // namespace dmconn
