#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

// The record numbers of one list of an XML catalogue, each with the ID of the
// row it was stored in or matched to. A number is added once: the import
// refuses a file whose list repeats one (were it added again, the first
// would stay). Found by hashing: every item of a list after it looks one up.
class XmlIdMap {
public:
    void Add(int32_t fileId, int32_t rowId)
    {
        if (!m_first)
            m_first = rowId;
        m_rows.try_emplace(fileId, rowId);
    }
    std::optional<int32_t> Find(int32_t fileId) const
    {
        const auto found = m_rows.find(fileId);
        return found == m_rows.end() ? std::nullopt : std::optional<int32_t>(found->second);
    }
    // The row of the list's first item; nothing for an empty list.
    std::optional<int32_t> First() const { return m_first; }

private:
    std::unordered_map<int32_t, int32_t> m_rows;
    std::optional<int32_t> m_first;
};

// The maps of one import: what the lists after each list refer to.
struct XmlIdMaps {
    XmlIdMap types;
    XmlIdMap materials;
    XmlIdMap glosses;
    XmlIdMap structures;
    XmlIdMap brands;
    XmlIdMap families;
    XmlIdMap series;
};
