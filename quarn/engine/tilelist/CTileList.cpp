/*
 * Keeps tiles in a doubly linked list and maintains the visible flags, the visible count and the
 * current tile over it. FilterByCatalogue or ShowAll sets the flags and the count afresh,
 * ApplyFilter then narrows them, and RebuildIcons makes the icons for what remains. The find
 * methods count visible tiles only, so their indexes match the icon positions once RebuildIcons
 * has run. Filtering and sorting do not touch m_icons, so the icons must be rebuilt afterwards for
 * the two to agree.
 */
#include "tilelist/CTileList.h"

#include "tilelist/TileFilterCheck.h"

#include "tilelist/TileListRoles.h"
#include "host/IEngineSettings.h"
#include "host/IFrameStatus.h"
#include "host/ITileCatalogue.h"
#include "tile/CAreaTile.h"
#include "EngineStringIds.h"

namespace {

constexpr int32_t kDefaultTilesMax = 300;

} // namespace

CTileList::CTileList(TileListRoles host) : m_host(host) {}

CTileList::~CTileList()
{
    // The owner should have emptied the list; tiles left over are not lost.
    RemoveAll();
}

void CTileList::RemoveAll()
{
    for (CAreaTile* tile = m_head; tile;) {
        // The link has to be read before the tile that holds it is deleted.
        CAreaTile* next = tile->next;
        delete tile;
        tile = next;
    }
    m_head = m_tail = m_current = m_previousCurrent = nullptr;
    m_count = 0;
    m_visibleCount = 0;
}

int32_t CTileList::Append(CAreaTile* tile)
{
    // Both links are overwritten, so the tile must not still be linked into another list. The
    // result is 0 in every case.
    tile->prev = m_tail;
    tile->next = nullptr;
    if (m_tail)
        m_tail->next = tile;
    else
        m_head = tile;
    m_tail = tile;
    ++m_count;
    return 0;
}

CAreaTile* CTileList::StepBack(int32_t n)
{
    return Step(n, false);
}

CAreaTile* CTileList::StepForward(int32_t n)
{
    return Step(n, true);
}

// Walks from the current tile's neighbour; every visible tile passed counts
// one. Fewer visible tiles than n that way end at the last tile of the list
// in that direction, visible or not.
CAreaTile* CTileList::Step(int32_t n, bool forward)
{
    CAreaTile* old = m_current;
    if (n <= 0 || !old)
        return old;
    CAreaTile* reached = old;
    int32_t passed = 0;
    for (CAreaTile* tile = forward ? old->next : old->prev; tile; tile = forward ? tile->next : tile->prev) {
        // Hidden tiles are recorded too, which gives the fallback at the end of the list. With A
        // visible, B hidden, C visible and D hidden, one step forward from A reaches C, and two
        // steps end at D.
        reached = tile;
        if (tile->visible && ++passed == n)
            break;
    }
    // This also runs when there is no tile that way; the previous and the current tile are then
    // the same and its pictures are kept.
    m_previousCurrent = old;
    m_current = reached;
    // Only the shown tile keeps its pictures.
    if (reached != old)
        old->FreeImages();
    return old;
}

void CTileList::FilterByCatalogue(int32_t mode)
{
    const ITileCatalogue::CatalogueSelection selection = m_host.catalogue.SelectedCatalogue();
    // The current tile becomes the first match in list order, or null when nothing matches.
    m_current = nullptr;
    m_visibleCount = 0;
    for (CAreaTile* tile = m_head; tile; tile = tile->next) {
        const bool brand = tile->brandId == selection.brandId;
        const bool family = tile->familyId == selection.familyId;
        const bool serie = tile->serieId == selection.serieId;
        switch (mode) {
        case 0: tile->visible = brand && family && serie; break;
        case 1: tile->visible = brand && family; break;
        case 2: tile->visible = brand; break;
        default: tile->visible = false; break;
        }
        if (tile->visible) {
            if (!m_current)
                m_current = tile;
            ++m_visibleCount;
        }
    }
}

void CTileList::ShowAll()
{
    for (CAreaTile* tile = m_head; tile; tile = tile->next)
        tile->visible = true;
    m_current = m_head;
    // Taking the full count also brings in tiles appended since the last filtering, which Append
    // does not add to the visible count.
    m_visibleCount = m_count;
}

// Only tiles that are still visible are tested and the count goes down from its present value, so
// a looser filter needs FilterByCatalogue or ShowAll first. Without a filter no tile is hidden,
// but the current tile still moves to the first visible one.
void CTileList::ApplyFilter()
{
    const CTileFilter* filter = m_host.catalogue.ActiveTileFilter();
    m_current = nullptr;
    for (CAreaTile* tile = m_head; tile; tile = tile->next) {
        if (!tile->visible)
            continue;
        if (filter && !PassesTileFilter(*tile, *filter)) {
            tile->visible = false;
            --m_visibleCount;
        } else if (!m_current) {
            m_current = tile;
        }
    }
}

void CTileList::RebuildIcons()
{
    bool valid = false;
    int32_t tilesMax = m_host.settings.SettingValue("Thumbnails", "TilesMax").toInt(&valid);
    // A setting that is absent or not a number falls back to 300: 300 visible tiles then enable
    // the panel and 301 disable it.
    if (!valid)
        tilesMax = kDefaultTilesMax;
    m_host.status->EnableTilePanel(m_visibleCount <= tilesMax);
    if (!m_host.status->IsTilePanelListShown()) {
        // The flag spares a walk over the whole list on each call while the panel list stays
        // hidden.
        if (!m_iconsCleared)
            ClearIcons();
        m_iconsCleared = true;
        return;
    }
    for (CAreaTile* tile = m_head; tile; tile = tile->next) {
        if (!tile->visible)
            tile->DropIcon();
    }
    // A negative count would turn into a huge size in the cast, so it is held at zero.
    m_icons.assign(static_cast<size_t>(std::max(m_visibleCount, 0)), QImage());
    m_host.status->BeginProgress(kStrLoadingTiles, m_visibleCount);
    size_t index = 0;
    for (CAreaTile* tile = m_head; tile; tile = tile->next) {
        if (!tile->visible)
            continue;
        tile->MakeIcon();
        // The slots come from the visible count, the loop from the flags. Append leaves the count
        // alone, so more tiles may be flagged than there are slots; such a tile gets its own icon
        // but no slot.
        if (index < m_icons.size())
            m_icons[index] = tile->Icon();
        ++index;
        m_host.status->StepProgress();
    }
    m_iconsCleared = false;
    m_host.status->EndProgress();
}

void CTileList::ClearIcons()
{
    // An icon is held both by its tile and in m_icons, so both have to let go of it.
    for (CAreaTile* tile = m_head; tile; tile = tile->next)
        tile->DropIcon();
    m_icons.clear();
}

const QString& CTileList::KeyOf(const CAreaTile& tile) const
{
    return sortKey == kByTitle ? tile.title : tile.supplyNumber;
}

// Bottom-up merge sort that only relinks the tiles, so pointers to them, the current one included,
// stay valid while visible indexes may change. Each pass merges neighbouring runs and doubles the
// run length. For C, A, B the first pass merges C with A and leaves B alone, giving A, C, B; the
// second merges A, C with B into A, B, C and is the last.
void CTileList::Sort()
{
    if (!m_head)
        return;
    // Supply numbers for key 1, titles for any other key.
    const auto sortText = [this](const CAreaTile* tile) -> const QString& {
        return sortKey == kBySupplyNumber ? tile->supplyNumber : tile->title;
    };
    CAreaTile* list = m_head;
    for (int32_t run = 1;; run *= 2) {
        CAreaTile* p = list;
        CAreaTile* tail = nullptr;
        list = nullptr;
        int32_t merges = 0;
        while (p) {
            ++merges;
            CAreaTile* q = p;
            int32_t pSize = 0;
            // Moves q to the start of the second run and counts the first, which is shorter than
            // run when the list ends early.
            while (pSize < run && q) {
                ++pSize;
                q = q->next;
            }
            // This is an upper bound only; the null test on q ends a shorter second run.
            int32_t qSize = run;
            while (pSize > 0 || (qSize > 0 && q)) {
                CAreaTile* taken;
                // Ties keep p first: the sort is stable.
                if (pSize > 0 && (qSize == 0 || !q || sortText(p).compare(sortText(q)) <= 0)) {
                    taken = p;
                    p = p->next;
                    --pSize;
                } else {
                    taken = q;
                    q = q->next;
                    --qSize;
                }
                if (tail)
                    tail->next = taken;
                else
                    list = taken;
                // The backward links are rebuilt here as each tile is taken, so no separate pass
                // is needed.
                taken->prev = tail;
                tail = taken;
            }
            p = q;
        }
        // The last tile taken may still point to a tile placed before it; without this cut the
        // list could run in a circle.
        tail->next = nullptr;
        // A single merge covered the whole list, so it is now one sorted run and the ends can be
        // stored.
        if (merges <= 1) {
            m_head = list;
            m_tail = tail;
            return;
        }
    }
}

std::optional<int32_t> CTileList::FindByText(const QString& text) const
{
    int32_t index = 0;
    for (const CAreaTile* tile = m_head; tile; tile = tile->next) {
        if (!tile->visible)
            continue;
        // An empty text is contained in every key, so it finds the first visible tile at index 0.
        if (KeyOf(*tile).contains(text, Qt::CaseSensitive))
            return index;
        ++index;
    }
    return std::nullopt;
}

std::optional<int32_t> CTileList::FindVisibleIndex(const QString& title, const QString& supplyNumber, uint32_t width,
                                                   uint32_t height) const
{
    int32_t index = 0;
    for (const CAreaTile* tile = m_head; tile; tile = tile->next) {
        if (!tile->visible)
            continue;
        // The sizes compared are whole pixels, so equality needs no tolerance. Where several
        // visible tiles share all four values, the first in list order wins.
        if (tile->title == title && tile->supplyNumber == supplyNumber && tile->pixelWidth == width
            && tile->pixelHeight == height)
            return index;
        ++index;
    }
    return std::nullopt;
}
