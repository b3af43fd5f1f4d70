#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The record numbers of one list of an XML catalogue, each with the ID of the
// row it was stored in or matched to. A number is added once: the import
// refuses a file whose list repeats one.
class XmlIdMap {
public:
    void Add(int32_t fileId, int32_t rowId) { m_pairs.emplace_back(fileId, rowId); }
    std::optional<int32_t> Find(int32_t fileId) const
    {
        for (const auto& [file, row] : m_pairs) {
            if (file == fileId)
                return row;
        }
        return std::nullopt;
    }
    // The row of the list's first item; nothing for an empty list.
    std::optional<int32_t> First() const
    {
        return m_pairs.empty() ? std::nullopt : std::optional<int32_t>(m_pairs.front().second);
    }

private:
    std::vector<std::pair<int32_t, int32_t>> m_pairs;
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
