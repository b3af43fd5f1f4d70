#pragma once

#include "host/CTileFilter.h"
#include "host/ITileCatalogue.h"

#include <QColor>

#include <map>
#include <optional>

// Texture folders and a filter that a test sets; each resource bitmap a
// 48 x 48 placeholder in a colour of its own, so that a test can tell them.
class FakeTileCatalogue : public ITileCatalogue
{
public:
    bool TileDatabaseTextureFolder(int32_t databaseNumber, QString& folder) const override
    {
        const auto found = textureFolders.find(databaseNumber);
        if (found == textureFolders.end())
            return false;
        folder = found->second;
        return true;
    }
    const CTileFilter* ActiveTileFilter() const override { return tileFilter ? &*tileFilter : nullptr; }
    CatalogueSelection SelectedCatalogue() const override { return catalogue; }
    QImage ResourceBitmap(int32_t id) const override
    {
        QImage bitmap(48, 48, QImage::Format_RGB32);
        bitmap.fill(QColor::fromRgb(static_cast<QRgb>(0x10000 * (id % 256) + 0x40)));
        return bitmap;
    }

    std::map<int32_t, QString> textureFolders;
    std::optional<CTileFilter> tileFilter;
    CatalogueSelection catalogue;
};
