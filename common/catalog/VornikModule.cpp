/*
 * Forwards each call to a C function of a borrowed QLibrary and returns that function's own
 * result. Looking the function up every time means no pointer is kept across an unload.
 */
#include "VornikModule.h"

#include "VornikGeometry.h"

#include <QLibrary>

namespace {

using InitFunction = int32_t (*)(const char16_t* path);
using GetGeometrieFunction = int32_t (*)(int32_t tileId, void* block);
using CloseFunction = int32_t (*)();

template <typename Function>
Function Resolve(QLibrary& library, const char* name)
{
    // QLibrary::resolve would load the library by itself, so the check keeps an unloaded one
    // unloaded.
    return library.isLoaded() ? reinterpret_cast<Function>(library.resolve(name)) : nullptr;
}

} // namespace

int32_t VornikModule::Init(const QString& path)
{
    const auto init = Resolve<InitFunction>(m_library, "FS_Init");
    return init ? init(reinterpret_cast<const char16_t*>(path.utf16())) : -1;
}

int32_t VornikModule::GetGeometrie(int32_t tileId, VornikGeometry& block)
{
    const auto getGeometrie = Resolve<GetGeometrieFunction>(m_library, "FS_GetGeometrie");
    return getGeometrie ? getGeometrie(tileId, block.bytes.data()) : -1;
}

int32_t VornikModule::Close()
{
    const auto close = Resolve<CloseFunction>(m_library, "FS_Close");
    return close ? close() : -1;
}
