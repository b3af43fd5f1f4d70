#pragma once

#include "doc/parts/DocumentPart.h"

#include <functional>
#include <optional>
#include <vector>

class CAreaTile;
class CTileArea;

// The tile panel's actions on the project: the current catalogue tile
// given to the selected areas, the selected areas laid with the active
// pattern, the current tile in place of the active pattern's selected
// tile. The document hands it out (CQuarnDoc::TilePanel()).
class DocumentTilePanel : public DocumentPart
{
public:
    explicit DocumentTilePanel(const DocumentPartContext& context) : DocumentPart(context) {}

    // Why an area does not take the current catalogue tile: 0 when it
    // takes it, else the reason (a string id the panel shows).
    using AreaTileRefusal = std::function<unsigned(const CTileArea& area, const CAreaTile& current)>;
    // What giving the current tile to the selection did: whether an area
    // took it, and the reason of each area that refused, in selection order.
    struct TileGiving
    {
        bool changed = false;
        std::vector<unsigned> refusals;
    };
    // The current catalogue tile, turned to the rotation, becomes the
    // primary (secondary) tile of each selected area the refusal names no
    // reason for; the undo buffer is emptied at the first change and holds
    // one record per area that took it. Nothing without a current tile.
    std::optional<TileGiving> GiveSelectedAreasPrimaryTile(float rotation, const AreaTileRefusal& refusal);
    std::optional<TileGiving> GiveSelectedAreasSecondaryTile(float rotation, const AreaTileRefusal& refusal);
    enum class PatternLaying { Laid, NothingSelected, NoPattern, PatternUnfinished };
    // The selected areas laid with the active pattern (a finished one),
    // their decors taken off, one undo record per area.
    PatternLaying LaySelectedAreasWithActivePattern();
    // The current catalogue tile, turned to the rotation, in place of the
    // active pattern's single selected tile when it has the same shape and
    // size; false when there is no such tile (or no current tile).
    bool ReplaceSelectedPatternTile(float rotation);

private:
    // The walk of the panel's giving actions: give changes each selected
    // area the refusal lets take the current tile.
    std::optional<TileGiving> GiveSelectedAreasTile(float rotation, const AreaTileRefusal& refusal,
                                                    const std::function<void(CTileArea&, const CAreaTile&)>& give);
};
