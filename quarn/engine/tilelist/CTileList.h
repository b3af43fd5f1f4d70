#pragma once

#include "tilelist/TileListRoles.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class CAreaTile;

// An ordered list of catalogue tiles with a current tile, a visible flag per
// tile and one 30 x 30 icon per visible tile. The document keeps one for the
// active tile database's tiles, which the tile panel shows and steps
// through; the file readers build others from `TileList` elements. The list
// owns its tiles (linked through their prev and next links).
class CTileList
{
public:
    // Sort and search keys.
    static constexpr int32_t kByTitle = 0;
    static constexpr int32_t kBySupplyNumber = 1;

    // The host gives the catalogue selection, the filter record, the tile
    // panel and the progress bar; it must outlive the list.
    explicit CTileList(TileListRoles host);
    // The owner empties the list with RemoveAll first.
    virtual ~CTileList();
    CTileList(const CTileList&) = delete;
    CTileList& operator=(const CTileList&) = delete;

    void RemoveAll();
    // Takes the tile over; it becomes the tail. The visible count is left
    // as it is.
    int32_t Append(CAreaTile* tile);

    // Move the current tile n visible tiles toward the head or the tail;
    // the result is the tile that was current. Without a current tile
    // nothing moves.
    CAreaTile* StepBack(int32_t n);
    CAreaTile* StepForward(int32_t n);

    // Mode 0 brand, family and serie, 1 family and brand, 2 brand of the
    // catalogue bars' selection; any other mode hides every tile.
    void FilterByCatalogue(int32_t mode);
    void ShowAll();
    // Hides the visible tiles that the active database's filter refuses.
    void ApplyFilter();
    void RebuildIcons();
    void ClearIcons();
    // Stable, by the sort key, comparing the texts' character codes.
    void Sort();
    // The visible index of the first visible tile whose key contains the
    // text; nullopt when none does.
    std::optional<int32_t> FindByText(const QString& text) const;
    // The visible index of the first visible tile with these values; nullopt
    // when there is none.
    std::optional<int32_t> FindVisibleIndex(const QString& title, const QString& supplyNumber, uint32_t width,
                                             uint32_t height) const;

    // The list's tiles, const to a const holder.
    CAreaTile* Head() { return m_head; }
    const CAreaTile* Head() const { return m_head; }
    CAreaTile* Tail() { return m_tail; }
    const CAreaTile* Tail() const { return m_tail; }
    CAreaTile* Current() { return m_current; }
    const CAreaTile* Current() const { return m_current; }
    CAreaTile* PreviousCurrent() { return m_previousCurrent; }
    const CAreaTile* PreviousCurrent() const { return m_previousCurrent; }
    void SetCurrent(CAreaTile* tile) { m_current = tile; }
    int32_t Count() const { return m_count; }
    int32_t VisibleCount() const { return m_visibleCount; }
    bool AreIconsCleared() const { return m_iconsCleared; }
    // One icon per visible tile, at the tile's visible index.
    const std::vector<QImage>& Icons() const { return m_icons; }

    int32_t sortKey = kByTitle;

private:
    CAreaTile* Step(int32_t n, bool forward);
    const QString& KeyOf(const CAreaTile& tile) const;

    TileListRoles m_host;
    CAreaTile* m_current = nullptr;
    CAreaTile* m_previousCurrent = nullptr;
    CAreaTile* m_tail = nullptr;
    CAreaTile* m_head = nullptr;
    int32_t m_count = 0;
    std::vector<QImage> m_icons;
    int32_t m_visibleCount = 0;
    bool m_iconsCleared = true;
};
