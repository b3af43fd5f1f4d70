/*
 * Carries out the tile panel's actions on the document and reports the outcome to the user. The
 * document's tile panel part does the laying and replacing, while rules given as callbacks decide
 * for an area whether it may take the tile. What the design view must do goes through the hooks,
 * each of which may be empty and is tested before its call. The rotation set on the panel is
 * shared by the actions that set, add or replace a tile, so it has to be set before them.
 */
#include "TilePanelActions.h"

#include "TilePanelRules.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTilePanel.h"
#include "tile/CAreaTile.h"
#include "ui/UiServices.h"

#include <utility>

namespace {

// String ids of the messages passed to Refuse. The refusal callbacks return one of them as the
// reason, or 0 when the area may take the tile, so 0 cannot serve as a message here.
constexpr unsigned kSecondaryOtherSize = 35;
constexpr unsigned kNoPrimaryLaying = 36;
constexpr unsigned kPrimaryNotEverywhere = 37;
constexpr unsigned kNoPrimaryTile = 38;
constexpr unsigned kPrimaryOtherSize = 39;
constexpr unsigned kNoSecondaryLaying = 40;
constexpr unsigned kSecondaryNotEverywhere = 41;
constexpr unsigned kNoPattern = 31;
constexpr unsigned kPatternUnfinished = 32;
constexpr unsigned kReplaceOtherTile = 42;

} // namespace

TilePanelActions::TilePanelActions(CQuarnDoc& document, TilePanelViewHooks hooks)
    : m_document(document), m_hooks(std::move(hooks))
{
}

const CAreaTile* TilePanelActions::CurrentTile() const
{
    return std::as_const(m_document).Catalogue().Tiles().Current();
}

// Without the hook the panel counts as not being in pattern design.
bool TilePanelActions::PatternMode() const { return m_hooks.isPatternMode && m_hooks.isPatternMode(); }

void TilePanelActions::Refuse(unsigned stringId, bool beep) const
{
    platform::UiServices& ui = m_document.Ui();
    if (beep)
        ui.beep();
    ui.messageBox(stringId, platform::MessageIcon::Information);
}

// An empty giving means there is nothing to show. Otherwise a redraw and a message can both
// follow, since some areas may have taken the tile while others refused it.
bool TilePanelActions::ShowGiving(const std::optional<DocumentTilePanel::TileGiving>& giving, unsigned summary) const
{
    if (!giving)
        return false;
    // The redraw comes before the message, so it has been requested by the time the user reads
    // what was refused.
    if (giving->changed && m_hooks.redraw)
        m_hooks.redraw();
    if (!giving->refusals.empty()) {
        if (std::as_const(m_document).Project().tileAreas.multiSelection)
            Refuse(summary, false);
        else
            Refuse(giving->refusals.front(), true);
    }
    return giving->changed;
}

bool TilePanelActions::SetPrimaryTile()
{
    const auto refusal = [this](const CTileArea& area, const CAreaTile& current) -> unsigned {
        // A secondary tile already laid must match the new primary one. This is tested before the
        // laying type, and only for two-tile laying; an area without a secondary tile passes.
        if (area.paveType == CTileArea::kTwoTiles && area.secondaryTile
            && !TilesFit(*area.secondaryTile, current, m_rotation))
            return kSecondaryOtherSize;
        if (area.paveType < CTileArea::kNotLaid || area.paveType > CTileArea::kPattern)
            return kNoPrimaryLaying;
        return 0;
    };
    return ShowGiving(m_document.TilePanel().GiveSelectedAreasPrimaryTile(m_rotation, refusal), kPrimaryNotEverywhere);
}

bool TilePanelActions::SetSecondaryTile()
{
    const auto refusal = [this](const CTileArea& area, const CAreaTile& current) -> unsigned {
        // The type is checked first, then the presence of a primary tile, which the size
        // comparison below dereferences. The first failing check gives the reason.
        if (area.paveType != CTileArea::kOneTile && area.paveType != CTileArea::kTwoTiles)
            return kNoSecondaryLaying;
        if (!area.primaryTile)
            return kNoPrimaryTile;
        return TilesFit(*area.primaryTile, current, m_rotation) ? 0 : kPrimaryOtherSize;
    };
    return ShowGiving(m_document.TilePanel().GiveSelectedAreasSecondaryTile(m_rotation, refusal), kSecondaryNotEverywhere);
}

void TilePanelActions::LayPattern()
{
    const CAreaTile* current = CurrentTile();
    if (!current)
        return;
    // In pattern design the current tile joins the pattern; otherwise the selected areas are laid
    // with the active pattern. The tile is turned before the hook gets it.
    if (PatternMode()) {
        m_document.Catalogue().TurnCurrentCatalogueTile(m_rotation);
        if (m_hooks.addPatternArea)
            m_hooks.addPatternArea(*current);
        m_document.UpdateSelectionStatus();
        return;
    }
    switch (m_document.TilePanel().LaySelectedAreasWithActivePattern()) {
    case DocumentTilePanel::PatternLaying::Laid:
        if (m_hooks.redraw)
            m_hooks.redraw();
        break;
    // An empty selection is passed over without a message, unlike a missing or unfinished pattern.
    case DocumentTilePanel::PatternLaying::NothingSelected:
        break;
    case DocumentTilePanel::PatternLaying::NoPattern:
        Refuse(kNoPattern, false);
        break;
    case DocumentTilePanel::PatternLaying::PatternUnfinished:
        Refuse(kPatternUnfinished, false);
        break;
    }
}

void TilePanelActions::DecorOrReplace()
{
    const CAreaTile* current = CurrentTile();
    if (!current)
        return;
    // Outside pattern design the button starts decor placement and the view takes over from there;
    // inside it, the selected pattern tile is replaced at once.
    if (!PatternMode()) {
        if (m_hooks.startDecorPlacement)
            m_hooks.startDecorPlacement(*current);
        m_document.UpdateSelectionStatus();
        return;
    }
    if (m_document.TilePanel().ReplaceSelectedPatternTile(m_rotation)) {
        if (m_hooks.redraw)
            m_hooks.redraw();
    } else {
        Refuse(kReplaceOtherTile, false);
    }
}
