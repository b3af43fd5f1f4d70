#pragma once

#include "IVornikLibrary.h"

class QLibrary;

// The loaded library libVornik.so: each function is resolved by name at
// each call, and a missing one answers -1 (a block is then never read).
class VornikModule : public IVornikLibrary {
public:
    // The library is borrowed; it need not be loaded.
    explicit VornikModule(QLibrary& library) : m_library(library) {}

    int32_t Init(const QString& path) override;
    int32_t GetGeometrie(int32_t tileId, VornikGeometry& block) override;
    int32_t Close() override;

private:
    QLibrary& m_library;
};
