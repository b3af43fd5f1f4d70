#pragma once

#include "pattern/PatternRoles.h"
#include "kernel/CIdPool.h"
#include "kernel/PartPointer.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CMissingTileList;
class CPattern;
class CTileArea;

// Old pattern id -> new pattern id, for the tile areas that name a pattern.
using PatternIdMap = std::map<int32_t, int32_t>;

// The project's laying patterns in the order of creation or of the file,
// with the active pattern (the one the pattern-design mode edits), the
// pattern ids 1 to 31 and two image lists holding every pattern's small
// (18 x 18) and large (50 x 50) thumbnail at its list index. The list owns
// its patterns.
class CPatternList
{
public:
    static constexpr int32_t kIdCapacity = 32;

    // The host must outlive the list.
    explicit CPatternList(PatternRoles host);
    virtual ~CPatternList();
    CPatternList(const CPatternList&) = delete;
    CPatternList& operator=(const CPatternList&) = delete;

    // ---- Patterns ----
    // Appends the caller's pattern with the lowest free id and the name
    // "Vzor <id>" (string 1017); a full pool gives -1000 and "Vzor -1000".
    // The caller makes it active. Returns the pattern (borrowed); null for
    // no pattern.
    CPattern* AddNew(std::unique_ptr<CPattern> pattern);
    // A new empty pattern with a file's id and name, appended and optionally
    // made active; an id of 1 to 31 is marked as taken. Returns the pattern.
    CPattern* Add(int32_t id, const QString& name, bool makeActive);
    // Deletes the active pattern and frees its id; the first pattern becomes
    // active (none when the list is empty). Nothing without an active pattern.
    void RemoveActive();
    // Deletes every pattern. The ids stay taken, so that a new pattern never
    // takes the id of one just removed.
    void RemoveAll();
    // Deletes every pattern and frees every id: a new or a loaded project.
    void Reset();
    // Replaces every pattern by the other list's patterns, with its active
    // pattern; their ids are the ones taken here. The other list is left
    // empty with every id free. A file's patterns, read aside, become the
    // project's once the whole file was accepted.
    void TakeOver(CPatternList& other);
    // The new pattern takes the active one's id, usage and place and becomes
    // active; the old one is handed back, unlinked. Without an active
    // pattern (or without a new one) nothing changes and null comes back.
    std::unique_ptr<CPattern> ReplaceActive(std::unique_ptr<CPattern> pattern);
    // After a file's patterns were added: every pattern whose id is outside
    // 1 to 31 or taken by an earlier pattern gets a free id. The result maps
    // the old id of the first pattern that held it to its new id, which is
    // the pattern that the file's areas meant (FindById finds the first);
    // hand it to RemapAreaPatternIds.
    PatternIdMap RenumberIds();

    // ---- Look-up ----
    // The first pattern with the id, or null. A const list gives const
    // patterns.
    CPattern* FindById(int32_t id);
    const CPattern* FindById(int32_t id) const;
    CPattern* GetAt(int32_t index);
    const CPattern* GetAt(int32_t index) const;
    int32_t IndexOf(const CPattern* pattern) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_patterns.size()); }
    CPattern* Active() { return m_active; }
    const CPattern* Active() const { return m_active; }
    // The pattern must be one of the list's (or null).
    void SetActive(CPattern* pattern) { m_active = pattern; }
    const CIdPool& Ids() const { return m_ids; }

    // ---- Usage and tiles ----
    // usage + 1 / - 1 of every pattern with the id.
    void AddUse(int32_t id);
    void ReleaseUse(int32_t id);
    // Every pattern's usage counted from the host's tile areas.
    void RecountUsage();
    // -1 without a list; else the tiles added over all patterns.
    int32_t CollectTiles(CMissingTileList* list) const;
    // Pattern tiles, over all patterns, from the tile database with that number.
    int32_t CountTileUse(int32_t databaseNumber) const;
    void ReloadTextures();
    // -1 without an output; else 0 and the largest extent over all patterns
    // (each coordinate from 0).
    int32_t GetMaxExtent(QPoint* extent) const;

    // ---- Thumbnails ----
    // Both image lists to one image per pattern, at its list index; a null
    // image where the pattern has no thumbnail.
    void RefreshImageLists();
    // UpdateThumbnail of every pattern, failures ignored; then call
    // RefreshImageLists.
    int32_t UpdateThumbnails(int32_t which, bool crop);
    const std::vector<QImage>& SmallImages() const { return m_smallImages; }
    const std::vector<QImage>& LargeImages() const { return m_largeImages; }

private:
    bool MarkIdUsed(int32_t id);

    PatternRoles m_host;
    CIdPool m_ids;
    PartPointer<CPattern*> m_active;
    std::vector<PartPointer<std::unique_ptr<CPattern>>> m_patterns;
    std::vector<QImage> m_smallImages;
    std::vector<QImage> m_largeImages;
};

// Gives the areas that name a renumbered pattern its new id.
void RemapAreaPatternIds(const PatternIdMap& ids, const std::vector<CTileArea*>& areas);
