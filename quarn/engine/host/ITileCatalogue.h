#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

struct CTileFilter;

// The open tile databases, the catalogue bars' choice and the program's
// bitmaps, as tiles and the tile list need them.
class ITileCatalogue
{
public:
    virtual ~ITileCatalogue() = default;

    // The texture folder of the open tile database under that 0-based
    // number, relative to [Default paths] TextureDir; false when no database
    // is open under the number.
    virtual bool TileDatabaseTextureFolder(int32_t databaseNumber, QString& folder) const = 0;
    // The active tile database's filter record; null without an active
    // database or when it has no record.
    virtual const CTileFilter* ActiveTileFilter() const = 0;
    // The ids of the catalogue bars' current brand, family and serie.
    struct CatalogueSelection
    {
        int32_t brandId = 0;
        int32_t familyId = 0;
        int32_t serieId = 0;
    };
    virtual CatalogueSelection SelectedCatalogue() const = 0;
    // A bitmap of the program's resources (the texture placeholders 141 and
    // 295 are 48 x 48); a null image when there is none.
    virtual QImage ResourceBitmap(int32_t id) const = 0;
};
