// The older-catalogue library: hands out the geometry block of a tile of an
// older catalogue. The catalogue is an SQLite file with the older schema; the
// block is its tblFliesen.Geometrie, handed out only when it has exactly the
// block's size. One catalogue is open at a time.
//
// No exception leaves an export: each catches everything and answers -1.
#include "SqliteOlderCatalogue.h"
#include "VornikGeometry.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<SqliteOlderCatalogue>& OpenCatalogue()
{
    static std::unique_ptr<SqliteOlderCatalogue> catalogue;
    return catalogue;
}

} // namespace

extern "C" {

// path: the catalogue's path, zero-terminated UTF-16. 0 when it is open,
// -1 when it is no older catalogue (any catalogue open before is closed).
__attribute__((visibility("default"))) int32_t FS_Init(const char16_t* path)
{
    try {
        OpenCatalogue().reset();
        if (!path)
            return -1;
        auto catalogue = std::make_unique<SqliteOlderCatalogue>();
        if (catalogue->Open(QString::fromUtf16(path)) != SqliteOlderCatalogue::OpenResult::Opened)
            return -1;
        OpenCatalogue() = std::move(catalogue);
        return 0;
    } catch (...) {
        return -1;
    }
}

// Copies tile `id`'s block into `record` (VornikGeometry::size bytes) and
// answers 0; -1 with `record` untouched when no catalogue is open, the tile
// is missing or its block has another size.
__attribute__((visibility("default"))) int32_t FS_GetGeometrie(int32_t id, void* record)
{
    try {
        SqliteOlderCatalogue* catalogue = OpenCatalogue().get();
        if (!catalogue || !record)
            return -1;
        const std::optional<QByteArray> block = catalogue->Geometrie(id);
        if (!block || block->size() != VornikGeometry::size)
            return -1;
        std::memcpy(record, block->constData(), VornikGeometry::size);
        return 0;
    } catch (...) {
        return -1;
    }
}

__attribute__((visibility("default"))) int32_t FS_Close()
{
    try {
        OpenCatalogue().reset();
        return 0;
    } catch (...) {
        return -1;
    }
}

} // extern "C"
