/*
 * Shares pens and brushes between users that ask for the same look, counting references. A caller
 * keeps a slot number, the entry's index plus one with 0 for none, and hands it in at each
 * request; an unchanged look costs no new object or reference. An object whose last reference goes
 * is only retired, and deleted at the next request to the same cache.
 */
#include "PenBrushCache.h"

#include <vector>

namespace dmconn {

namespace {

struct CacheKey {
    int a;  // pen: style; brush: solid
    int b;  // pen: width; brush: hatch style
    uint32_t colour;
    bool operator==(const CacheKey&) const = default;
};

struct CacheEntry {
    CanvasObject object = 0;
    int references = 0;
    CacheKey key{};
    bool Serves(const CacheKey& wanted) const { return references > 0 && key == wanted; }
};

class ObjectCache {
public:
    template<class Make>
    CanvasObject Get(uint32_t* slot, CacheKey key, Canvas* canvas, Make make)
    {
        // Done before the release below, so an object this very request gives up outlives it and
        // goes only at the next one. Until then it may still be selected in a canvas.
        for (CanvasObject retired : m_retired)
            canvas->DeleteObject(retired);
        m_retired.clear();
        if (*slot != 0 && *slot <= m_entries.size() && m_entries[*slot - 1].Serves(key))
            return m_entries[*slot - 1].object;
        // The look has changed: the slot's old reference is given back before another entry is
        // joined or filled.
        if (*slot != 0)
            Release(*slot);
        *slot = 0;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].Serves(key)) {
                ++m_entries[i].references;
                *slot = uint32_t(i + 1);
                return m_entries[i].object;
            }
        }
        // Entries without references are filled again before the list grows. The list never
        // shrinks, so slot numbers held elsewhere stay valid.
        std::size_t free = 0;
        while (free < m_entries.size() && m_entries[free].references > 0)
            ++free;
        if (free == m_entries.size()) {
            if (m_entries.size() == m_entries.capacity())
                m_entries.reserve(m_entries.empty() ? kFirstEntries : m_entries.size() * 2);
            m_entries.emplace_back();
        }
        CacheEntry& entry = m_entries[free];
        entry.object = make();
        entry.references = 1;
        entry.key = key;
        *slot = uint32_t(free + 1);
        return entry.object;
    }

    // Slot 0, an unknown slot and an entry already free are ignored. The number comes by value, so
    // the caller's own variable keeps it.
    void Release(uint32_t slot)
    {
        if (slot == 0 || slot > m_entries.size() || m_entries[slot - 1].references <= 0)
            return;
        CacheEntry& entry = m_entries[slot - 1];
        if (--entry.references == 0) {
            // The handle is put aside first, because resetting the entry wipes it.
            m_retired.push_back(entry.object);
            entry = CacheEntry{};
        }
    }

    int References(uint32_t slot) const
    {
        return slot == 0 || slot > m_entries.size() ? 0 : m_entries[slot - 1].references;
    }

private:
    static constexpr std::size_t kFirstEntries = 10;
    std::vector<CacheEntry> m_entries;
    std::vector<CanvasObject> m_retired;  // to delete at the next request
};

ObjectCache& Pens()
{
    static ObjectCache cache;
    return cache;
}

ObjectCache& Brushes()
{
    static ObjectCache cache;
    return cache;
}

} // namespace

CanvasObject GetCachedPen(uint32_t* penSlot, int width, int style, uint32_t colour, Canvas* canvas)
{
    return Pens().Get(penSlot, {style, width, colour}, canvas, [&] { return canvas->CreatePen(style, width, colour); });
}

CanvasObject GetCachedBrush(uint32_t* brushSlot, bool solid, int hatchStyle, uint32_t colour, Canvas* canvas)
{
    return Brushes().Get(brushSlot, {solid ? 1 : 0, hatchStyle, colour}, canvas, [&] {
        return solid ? canvas->CreateSolidBrush(colour) : canvas->CreateHatchBrush(hatchStyle, colour);
    });
}

void ReleaseCachedPen(uint32_t slot) { Pens().Release(slot); }
void ReleaseCachedBrush(uint32_t slot) { Brushes().Release(slot); }
int CachedPenReferences(uint32_t slot) { return Pens().References(slot); }
int CachedBrushReferences(uint32_t slot) { return Brushes().References(slot); }

} // namespace dmconn
