#pragma once

#include <QString>

#include <cstdint>
#include <deque>

class CAreaTile;

// The uses of project tiles whose catalogue record was not found in their
// tile database, collected for one run of the not-found tiles command. The
// newest use comes first. The list borrows the tiles; it owns its records.
class CMissingTileList
{
public:
    // Where a tile is used.
    static constexpr int32_t kPrimaryTile = 1;
    static constexpr int32_t kSecondaryTile = 2;
    static constexpr int32_t kPatternTile = 3;
    static constexpr int32_t kDecorTile = 4;

    struct Record
    {
        const CAreaTile* tile = nullptr;
        int32_t usage = 0;
        // An area's number and name as "7 (Sokl)"; a pattern's name.
        QString owner;
    };

    CMissingTileList() = default;
    ~CMissingTileList() { RemoveAll(); }
    CMissingTileList(const CMissingTileList&) = delete;
    CMissingTileList& operator=(const CMissingTileList&) = delete;

    void AddHead(const CAreaTile* tile, int32_t usage, const QString& owner);
    void RemoveAll();

    int32_t GetCount() const { return static_cast<int32_t>(m_records.size()); }
    bool IsEmpty() const { return m_records.empty(); }
    const std::deque<Record>& Records() const { return m_records; }

private:
    std::deque<Record> m_records;
};
