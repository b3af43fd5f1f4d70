#include "TilePanelActions.h"

#include "TilePanelRules.h"

#include "area/CTileArea.h"
#include "decor/DecorRemoval.h"
#include "doc/CQuarnDoc.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"
#include "ui/UiServices.h"
#include "undo/CUndoRecord.h"

#include <cmath>
#include <utility>

namespace {

using Record = CUndoRecord;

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

// The flags of a pattern laying, one per tile of that pattern.
std::vector<uint8_t> PatternFlags(const CQuarnDoc& document, const CTileArea& area)
{
    std::vector<uint8_t> flags = area.patternTileRndRot;
    const CPattern* pattern = document.Project().patterns.FindById(area.patternID);
    flags.resize(pattern ? size_t(pattern->areas.GetCount()) : flags.size(), 0);
    return flags;
}

} // namespace

TilePanelActions::TilePanelActions(CQuarnDoc& document, TilePanelViewHooks hooks)
    : m_document(document), m_hooks(std::move(hooks))
{
}

CAreaTile* TilePanelActions::CurrentTile() const
{
    return std::as_const(m_document).Databases().catalogueTiles.Current();
}

bool TilePanelActions::PatternMode() const { return m_hooks.isPatternMode && m_hooks.isPatternMode(); }

void TilePanelActions::Refuse(unsigned stringId, bool beep) const
{
    platform::UiServices& ui = m_document.Ui();
    if (beep)
        ui.beep();
    ui.messageBox(stringId, platform::MessageIcon::Information);
}

void TilePanelActions::TurnCurrentTile(CAreaTile& tile) const
{
    const float turn = std::fmod(m_rotation - tile.tileRotation + 360.0f, 360.0f);
    if (turn != 0.0f)
        tile.TurnPicture(turn);
    tile.tileRotation = m_rotation;
}

bool TilePanelActions::GiveSelectedAreas(const std::function<unsigned(const CTileArea&, const CAreaTile&)>& refusal,
                                         const std::function<void(CTileArea&, CAreaTile&)>& give, unsigned summary)
{
    CAreaTile* current = CurrentTile();
    if (!current)
        return false;
    const CTileAreaList& areas = std::as_const(m_document).Project().tileAreas;
    const bool single = !areas.multiSelection;
    bool changed = false, refused = false;
    for (CTileArea* area : areas.selection) {
        if (const unsigned reason = refusal(*area, *current)) {
            refused = true;
            if (single)
                Refuse(reason, true);
            continue;
        }
        TurnCurrentTile(*current);
        if (!changed)
            m_document.ClearUndoBuffer();
        changed = true;
        m_document.SetModifiedFlag();
        give(*area, *current);
    }
    if (changed && m_hooks.redraw)
        m_hooks.redraw();
    if (refused && !single)
        Refuse(summary, false);
    m_document.UpdateSelectionStatus();
    return changed;
}

bool TilePanelActions::SetPrimaryTile()
{
    const auto refusal = [this](const CTileArea& area, const CAreaTile& current) -> unsigned {
        if (area.paveType == CTileArea::kTwoTiles && area.secondaryTile
            && !TilesFit(*area.secondaryTile, current, m_rotation))
            return kSecondaryOtherSize;
        if (area.paveType < CTileArea::kNotLaid || area.paveType > CTileArea::kPattern)
            return kNoPrimaryLaying;
        return 0;
    };
    const auto give = [this](CTileArea& area, CAreaTile& current) {
        const int32_t type = area.paveType;
        auto record = CTileAreaList::NewAreaRecord(&area, Record::UNDO_PRIMARY_TILE);
        record->primaryTile = CopyOfTile(area.primaryTile.get());
        if (type == CTileArea::kNotLaid || type == CTileArea::kPattern) {
            record->areaFlags |= Record::UNDO_PAVE_TYPE;
            record->paveType = type;
            if (type == CTileArea::kPattern) {
                m_document.ReleaseAreaPattern(area);
                record->areaFlags |= Record::UNDO_RND_ROT | Record::UNDO_OFFSET_TYPE;
                record->patternID = area.patternID;
                record->offsetType = area.offsetType;
                record->rndRot = area.rndRot;
                if (area.rndRot) {
                    record->areaFlags |= Record::UNDO_PATTERN_RND_ROT;
                    record->patternRndRot = PatternFlags(m_document, area);
                }
            }
            area.paveType = CTileArea::kOneTile;
            area.isTiled = true;
            area.patternTileRndRot.clear();
        }
        m_document.AddUndoRecord(std::move(record));
        area.SetPrimaryTile(current, true);
    };
    return GiveSelectedAreas(refusal, give, kPrimaryNotEverywhere);
}

bool TilePanelActions::SetSecondaryTile()
{
    const auto refusal = [this](const CTileArea& area, const CAreaTile& current) -> unsigned {
        if (area.paveType != CTileArea::kOneTile && area.paveType != CTileArea::kTwoTiles)
            return kNoSecondaryLaying;
        if (!area.primaryTile)
            return kNoPrimaryTile;
        return TilesFit(*area.primaryTile, current, m_rotation) ? 0 : kPrimaryOtherSize;
    };
    const auto give = [this](CTileArea& area, CAreaTile& current) {
        auto record = CTileAreaList::NewAreaRecord(&area, Record::UNDO_SECONDARY_TILE);
        record->secondaryTile = CopyOfTile(area.secondaryTile.get());
        if (area.paveType == CTileArea::kOneTile) {
            record->areaFlags |= Record::UNDO_PAVE_TYPE;
            record->paveType = CTileArea::kOneTile;
            record->primaryTile = CopyOfTile(area.primaryTile.get());
        }
        m_document.AddUndoRecord(std::move(record));
        area.SetSecondaryTile(current);
    };
    return GiveSelectedAreas(refusal, give, kSecondaryNotEverywhere);
}

void TilePanelActions::LayPattern()
{
    CAreaTile* current = CurrentTile();
    if (!current)
        return;
    if (PatternMode()) {
        TurnCurrentTile(*current);
        if (m_hooks.addPatternArea)
            m_hooks.addPatternArea(*current);
        m_document.UpdateSelectionStatus();
        return;
    }
    const ProjectContent& project = std::as_const(m_document).Project();
    const CTileAreaList& areas = project.tileAreas;
    if (areas.selection.empty())
        return;
    const CPattern* pattern = project.patterns.Active();
    if (!pattern)
        return Refuse(kNoPattern, false);
    if (!pattern->originUpdated)
        return Refuse(kPatternUnfinished, false);
    m_document.ClearUndoBuffer();
    for (CTileArea* area : areas.selection) {
        m_document.SetModifiedFlag();
        const int32_t type = area->paveType;
        // The old id comes back with Undo also where it is no laying's:
        // restoring a plain value moves no pattern use.
        auto record = CTileAreaList::NewAreaRecord(
            area, Record::UNDO_RND_ROT | Record::UNDO_PAVE_TYPE | Record::UNDO_OFFSET_TYPE | Record::UNDO_PATTERN_ID);
        record->rndRot = area->rndRot;
        record->paveType = type;
        record->offsetType = area->offsetType;
        record->patternID = area->patternID;
        if (type == CTileArea::kOneTile || type == CTileArea::kTwoTiles) {
            record->primaryTile = CopyOfTile(area->primaryTile.get());
            if (area->rndRot) {
                record->areaFlags |= Record::UNDO_PRIM_RND_ROT;
                record->primTileRndRot = area->primTileRndRot;
            }
        }
        if (type == CTileArea::kTwoTiles) {
            record->secondaryTile = CopyOfTile(area->secondaryTile.get());
            if (area->rndRot) {
                record->areaFlags |= Record::UNDO_SEC_RND_ROT;
                record->secTileRndRot = area->secTileRndRot;
            }
        }
        if (type == CTileArea::kPattern && area->rndRot) {
            record->areaFlags |= Record::UNDO_PATTERN_RND_ROT;
            record->patternRndRot = PatternFlags(m_document, *area);
        }
        m_document.AddUndoRecord(std::move(record));
        if (area->bDecoratings || !area->decors.empty())
            TakeAllDecorPlacements(*area);

        // An area holds a use of a pattern only while it is laid with it:
        // a stale id of another laying kind holds none.
        m_document.LayAreaWithPattern(*area, pattern->id);
        area->paveType = CTileArea::kPattern;
        area->offsetType = 0;
        area->ReleaseTiles();
        area->isTiled = true;
        area->rndRot = false;
        area->LayTiles(nullptr);
    }
    if (m_hooks.redraw)
        m_hooks.redraw();
    m_document.UpdateSelectionStatus();
}

void TilePanelActions::DecorOrReplace()
{
    CAreaTile* current = CurrentTile();
    if (!current)
        return;
    if (!PatternMode()) {
        if (m_hooks.startDecorPlacement)
            m_hooks.startDecorPlacement(*current);
        m_document.UpdateSelectionStatus();
        return;
    }
    CPattern* pattern = std::as_const(m_document).Project().patterns.Active();
    const auto& selection = pattern ? pattern->areas.Selection() : std::vector<CPatternArea*>();
    CPatternArea* target = selection.size() == 1 ? selection.front() : nullptr;
    constexpr int32_t kSameShapeAndSize = CAreaTile::kSameShape | CAreaTile::kSameSize;
    if (target && (target->Tile().MatchesTile(*current, m_rotation) & kSameShapeAndSize) == kSameShapeAndSize) {
        TurnCurrentTile(*current);
        const QPoint position = target->position;
        target->SetTile(*current, pattern->gap);
        target->SetPosition(position.x(), position.y());
        if (m_hooks.redraw)
            m_hooks.redraw();
    } else {
        Refuse(kReplaceOtherTile, false);
    }
    m_document.UpdateSelectionStatus();
}
