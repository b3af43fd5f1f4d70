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
    Canvas* canvas = nullptr;  // the device that made it, which deletes it; null once gone
    int references = 0;
    CacheKey key{};
    bool Serves(const CacheKey& wanted) const { return references > 0 && canvas && key == wanted; }
};

class ObjectCache {
public:
    template<class Make>
    CanvasObject Get(uint32_t* slot, CacheKey key, Make make)
    {
        if (*slot != 0 && *slot <= m_entries.size() && m_entries[*slot - 1].Serves(key))
            return m_entries[*slot - 1].object;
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

    void Release(uint32_t slot)
    {
        if (slot == 0 || slot > m_entries.size() || m_entries[slot - 1].references <= 0)
            return;
        CacheEntry& entry = m_entries[slot - 1];
        if (--entry.references == 0) {
            if (entry.canvas)
                entry.canvas->DeleteObject(entry.object);
            entry = CacheEntry{};
        }
    }

    void Forget(const Canvas* canvas)
    {
        for (CacheEntry& entry : m_entries) {
            if (entry.canvas == canvas)
                entry.canvas = nullptr;
        }
    }

    int References(uint32_t slot) const
    {
        return slot == 0 || slot > m_entries.size() ? 0 : m_entries[slot - 1].references;
    }

    void SetCanvas(uint32_t slot, Canvas* canvas) { m_entries[slot - 1].canvas = canvas; }

private:
    static constexpr std::size_t kFirstEntries = 10;
    std::vector<CacheEntry> m_entries;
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
    bool made = false;
    const CanvasObject pen = Pens().Get(penSlot, {style, width, colour}, [&] {
        made = true;
        return canvas->CreatePen(style, width, colour);
    });
    if (made)
        Pens().SetCanvas(*penSlot, canvas);
    return pen;
}

CanvasObject GetCachedBrush(uint32_t* brushSlot, bool solid, int hatchStyle, uint32_t colour, Canvas* canvas)
{
    bool made = false;
    const CanvasObject brush = Brushes().Get(brushSlot, {solid ? 1 : 0, hatchStyle, colour}, [&] {
        made = true;
        return solid ? canvas->CreateSolidBrush(colour) : canvas->CreateHatchBrush(hatchStyle, colour);
    });
    if (made)
        Brushes().SetCanvas(*brushSlot, canvas);
    return brush;
}

void ForgetCachedObjectsOf(const Canvas* canvas)
{
    Pens().Forget(canvas);
    Brushes().Forget(canvas);
}

void ReleaseCachedPen(uint32_t slot) { Pens().Release(slot); }
void ReleaseCachedBrush(uint32_t slot) { Brushes().Release(slot); }
int CachedPenReferences(uint32_t slot) { return Pens().References(slot); }
int CachedBrushReferences(uint32_t slot) { return Brushes().References(slot); }

} // namespace dmconn
