#pragma once

#include <QImage>

#include <cstddef>
#include <functional>
#include <limits>
#include <list>
#include <unordered_map>
#include <utility>

// Entries holding a picture (`Entry::picture`), kept under a key with the
// most recently used first. The least recently used go once the pictures'
// bytes pass the budget or the entries the most allowed; the most recent
// stays whatever its size, as its caller is about to draw it.
template <typename Key, typename Entry, typename Hash = std::hash<Key>>
class PictureLru
{
public:
    explicit PictureLru(size_t budgetBytes, size_t mostEntries = std::numeric_limits<size_t>::max())
        : m_budget(budgetBytes), m_most(mostEntries)
    {
    }

    // The entry under the key, now the most recent; null when there is none.
    Entry* Find(const Key& key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return nullptr;
        m_slots.splice(m_slots.begin(), m_slots, found->second);
        return &found->second->entry;
    }

    // The entry as the most recent, under a key that has none.
    Entry& Add(const Key& key, Entry entry)
    {
        m_slots.push_front(Slot{key, std::move(entry)});
        m_index.emplace(key, m_slots.begin());
        m_bytes += Bytes(m_slots.front().entry);
        Evict();
        return m_slots.front().entry;
    }

    // Gives the most recent entry (from Find or Add) another picture.
    void SetPicture(Entry& entry, QImage picture)
    {
        m_bytes -= Bytes(entry);
        entry.picture = std::move(picture);
        m_bytes += Bytes(entry);
        Evict();
    }

    // Drops the entry under the key, if any.
    void Remove(const Key& key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return;
        m_bytes -= Bytes(found->second->entry);
        m_slots.erase(found->second);
        m_index.erase(found);
    }

    // Walks every entry: callers keep it off the path taken per entry.
    template <typename Predicate>
    void RemoveIf(Predicate gone)
    {
        m_slots.remove_if([&](const Slot& slot) {
            if (!gone(slot.entry))
                return false;
            m_bytes -= Bytes(slot.entry);
            m_index.erase(slot.key);
            return true;
        });
    }

    void Clear()
    {
        m_index.clear();
        m_slots.clear();
        m_bytes = 0;
    }

    size_t Bytes() const { return m_bytes; }
    size_t Size() const { return m_index.size(); }

private:
    struct Slot
    {
        Key key;
        Entry entry;
    };

    static size_t Bytes(const Entry& entry) { return size_t(entry.picture.sizeInBytes()); }

    void Evict()
    {
        while ((m_bytes > m_budget || m_slots.size() > m_most) && m_slots.size() > 1) {
            const Slot& last = m_slots.back();
            m_bytes -= Bytes(last.entry);
            m_index.erase(last.key);
            m_slots.pop_back();
        }
    }

    size_t m_budget;
    size_t m_most;
    size_t m_bytes = 0;
    std::list<Slot> m_slots;
    std::unordered_map<Key, typename std::list<Slot>::iterator, Hash> m_index;
};
