#pragma once

#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentTilePanel.h"

#include <functional>
#include <optional>

class CAreaTile;
class CTileArea;

// What the tile panel's actions need of the design view.
struct TilePanelViewHooks
{
    std::function<bool()> isPatternMode;
    std::function<void()> redraw;
    // Decor placement with the tile (the view's decor tool).
    std::function<void(const CAreaTile&)> startDecorPlacement;
    // Pattern design: the tile joins the active pattern (the placement
    // dialog asks where when the pattern has tiles already).
    std::function<void(const CAreaTile&)> addPatternArea;
};

// The "Akce" group of the tile panel: the document's current catalogue
// tile, turned by the panel's action rotation, becomes the primary or
// secondary tile of the selected areas, the selected areas are laid with
// the active pattern, or the tile goes into the active pattern. Each
// action empties the undo buffer at its first change and fills it with its
// own records, so one Undo takes the whole action back. A refusal is
// explained (with a beep) only while one area is selected; several areas
// get one summary after the walk.
class TilePanelActions
{
public:
    TilePanelActions(CQuarnDoc& document, TilePanelViewHooks hooks);

    void SetActionRotation(float degrees) { m_rotation = degrees; }
    float ActionRotation() const { return m_rotation; }

    // True when at least one area took the tile.
    bool SetPrimaryTile();
    bool SetSecondaryTile();
    void LayPattern();
    void DecorOrReplace();

private:
    const CAreaTile* CurrentTile() const;
    // What a giving action did, shown: the redraw when an area took the
    // tile, a single area's reason (with a beep) or, for several areas,
    // the summary when one refused; true when an area took the tile.
    bool ShowGiving(const std::optional<DocumentTilePanel::TileGiving>& giving, unsigned summary) const;
    bool PatternMode() const;
    void Refuse(unsigned stringId, bool beep) const;

    CQuarnDoc& m_document;
    TilePanelViewHooks m_hooks;
    float m_rotation = 0.0f;
};
