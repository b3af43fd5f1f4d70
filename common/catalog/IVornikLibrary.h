#pragma once

#include <QString>

#include <cstdint>

class VornikGeometry;

// The older-catalogue library as the older-catalogue import calls it.
class IVornikLibrary {
public:
    virtual ~IVornikLibrary() = default;

    // Opens the older catalogue; its result is not needed by the import.
    virtual int32_t Init(const QString& path) = 0;
    // Fills the block of tile `tileId`: -1 when the library has none.
    virtual int32_t GetGeometrie(int32_t tileId, VornikGeometry& block) = 0;
    virtual int32_t Close() = 0;
};
