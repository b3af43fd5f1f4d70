/*
 * Owns the patterns, tracks which one is active, and gives out their ids from a pool with a
 * limited range. Patterns added with a given id keep it even if it is a duplicate or outside the
 * pool; RenumberIds then settles those, and its map goes to RemapAreaPatternIds so that the areas
 * follow. Whoever takes a pattern out or moves patterns between lists has to keep the pool and the
 * active pointer in step with the vector. The image lists are filled from the thumbnails only by
 * RefreshImageLists.
 */
#include "pattern/CPatternList.h"

#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"

#include "area/CTileArea.h"
#include "pattern/PatternRoles.h"
#include "tile/CAreaTile.h"

#include "strings/ResStrings.h"
#include "EngineStringIds.h"

#include <algorithm>
#include <set>

namespace {

// Id 0 and the capacity itself lie outside the pool.
bool IsPoolId(int32_t id) { return id >= 1 && id < CPatternList::kIdCapacity; }

// The first pattern with the id, as changeable as the patterns are.
template <typename Patterns> auto FirstWithId(Patterns& patterns, int32_t id) -> decltype(patterns.front().get())
{
    for (auto& pattern : patterns)
        if (pattern->id == id)
            return pattern.get();
    return nullptr;
}

} // namespace

CPatternList::CPatternList(PatternRoles host) : m_host(host) { m_ids.Reset(kIdCapacity); }

CPatternList::~CPatternList() = default;

// The pool hands out only the lowest free id: take ids until this one comes,
// then give the others back.
bool CPatternList::MarkIdUsed(int32_t id)
{
    if (!IsPoolId(id))
        return false;
    std::vector<int32_t> taken;
    // With 1 and 2 in use, a request for 5 takes 3, 4 and 5, then gives 3 and 4 back. If 5 is in
    // use as well, the pool yields 3, 4 and 6, and the answer is false.
    int32_t got = m_ids.Allocate();
    while (got != CIdPool::kPoolFull && got < id) {
        taken.push_back(got);
        got = m_ids.Allocate();
    }
    // Getting a higher id means the wanted one was in use already; the higher one has to go back
    // too. kPoolFull is no id and must not be released.
    if (got != id && got != CIdPool::kPoolFull)
        taken.push_back(got);
    for (const int32_t other : taken)
        m_ids.Release(other);
    return got == id;
}

CPattern* CPatternList::AddNew(std::unique_ptr<CPattern> pattern)
{
    if (!pattern)
        return nullptr;
    pattern->id = m_ids.Allocate();
    pattern->name = platform::LoadStr(kStrPatternName) + QString::asprintf(" %i", pattern->id);
    m_patterns.push_back(std::move(pattern));
    // The pointer is borrowed and survives growth of the vector, which moves the owning pointers
    // but not the patterns.
    return m_patterns.back().get();
}

CPattern* CPatternList::Add(int32_t id, const QString& name, bool makeActive)
{
    auto pattern = std::make_unique<CPattern>(m_host);
    pattern->id = id;
    pattern->name = name;
    // The result is not needed: a duplicate or an id outside the pool stays on the pattern until
    // RenumberIds replaces it.
    MarkIdUsed(id);
    m_patterns.push_back(std::move(pattern));
    if (makeActive)
        m_active = m_patterns.back().get();
    return m_patterns.back().get();
}

void CPatternList::RemoveActive()
{
    // Without an active pattern IndexOf returns -1 and nothing happens.
    const int32_t index = IndexOf(m_active);
    if (index < 0)
        return;
    // Must precede the erase, which destroys the pattern the id is read from.
    m_ids.Release(m_active->id);
    m_patterns.erase(m_patterns.begin() + index);
    m_active = m_patterns.empty() ? nullptr : m_patterns.front().get();
}

void CPatternList::RemoveAll()
{
    // The ids stay taken in m_ids; Reset is the call that frees them as well.
    m_patterns.clear();
    m_active = nullptr;
}

void CPatternList::Reset()
{
    RemoveAll();
    m_ids.Reset(kIdCapacity);
}

void CPatternList::TakeOver(CPatternList& other)
{
    // Destroys this list's own patterns first, so other has to be a different list.
    Reset();
    m_patterns = std::move(other.m_patterns);
    // Still valid after the move, because only the owning pointers changed hands and the patterns
    // kept their addresses.
    m_active = other.m_active;
    // The pool is not moved along, so each id is reserved anew here.
    for (auto& pattern : m_patterns)
        MarkIdUsed(pattern->id);
    // Also clears other's active pointer, which now refers to a pattern owned by this list.
    other.Reset();
    RefreshImageLists();
}

std::unique_ptr<CPattern> CPatternList::ReplaceActive(std::unique_ptr<CPattern> pattern)
{
    const int32_t index = IndexOf(m_active);
    if (index < 0 || !pattern)
        return nullptr;
    // Id and usage carry over so that areas naming the id refer to the new pattern with the count
    // intact. The name is the new pattern's own.
    pattern->id = m_active->id;
    pattern->usage = m_active->usage;
    // Moved out before the slot is overwritten, which would otherwise destroy the old pattern; the
    // caller receives it.
    std::unique_ptr<CPattern> old = std::move(m_patterns[static_cast<size_t>(index)].Underlying());
    m_patterns[static_cast<size_t>(index)] = std::move(pattern);
    m_active = m_patterns[static_cast<size_t>(index)].get();
    return old;
}

PatternIdMap CPatternList::RenumberIds()
{
    // Add has already marked every id of 1 to 31 that the file holds, so
    // the new ids never collide with a later pattern's.
    PatternIdMap remapped;
    std::set<int32_t> kept;
    for (auto& pattern : m_patterns) {
        const int32_t old = pattern->id;
        // With ids 3, 3, 40, 40 the first 3 stays and the second becomes 1 without a map entry.
        // The first 40 becomes 2 and is mapped, the second becomes 4 and leaves the entry as it
        // is.
        if (IsPoolId(old) && kept.insert(old).second)
            continue;
        pattern->id = m_ids.Allocate();
        // Areas naming an id outside the pool meant the first pattern that
        // held it; a duplicate of a pool id was never theirs.
        if (!IsPoolId(old) && !remapped.count(old))
            remapped[old] = pattern->id;
    }
    return remapped;
}

// ---- Look-up ----

CPattern* CPatternList::FindById(int32_t id)
{
    return FirstWithId(m_patterns, id);
}

const CPattern* CPatternList::FindById(int32_t id) const
{
    return FirstWithId(m_patterns, id);
}

CPattern* CPatternList::GetAt(int32_t index)
{
    return index < 0 || index >= GetCount() ? nullptr : m_patterns[static_cast<size_t>(index)].get();
}

const CPattern* CPatternList::GetAt(int32_t index) const
{
    return index < 0 || index >= GetCount() ? nullptr : m_patterns[static_cast<size_t>(index)].get();
}

int32_t CPatternList::IndexOf(const CPattern* pattern) const
{
    if (!pattern)
        return -1;
    for (size_t i = 0; i < m_patterns.size(); ++i)
        if (m_patterns[i].get() == pattern)
            return static_cast<int32_t>(i);
    return -1;
}

// ---- Usage and tiles ----

void CPatternList::AddUse(int32_t id)
{
    // Counts on every pattern that holds the id, whereas FindById returns only the first.
    for (auto& pattern : m_patterns)
        if (pattern->id == id)
            ++pattern->usage;
}

void CPatternList::ReleaseUse(int32_t id)
{
    for (auto& pattern : m_patterns)
        if (pattern->id == id)
            --pattern->usage;
}

void CPatternList::RecountUsage()
{
    for (auto& pattern : m_patterns)
        pattern->CountUsage();
}

int32_t CPatternList::CollectTiles(CMissingTileList* list) const
{
    // -1 tells a missing list apart from 0, which means that no tile was added.
    if (!list)
        return -1;
    int32_t added = 0;
    for (const auto& pattern : m_patterns)
        added += pattern->CollectMissingTiles(list);
    return added;
}

int32_t CPatternList::CountTileUse(int32_t databaseNumber) const
{
    int32_t count = 0;
    // Counts placements rather than patterns: a tile placed three times in one pattern adds 3.
    for (const auto& pattern : m_patterns)
        for (const auto& area : pattern->areas.Areas())
            if (area->Tile().databaseNumber == databaseNumber)
                ++count;
    return count;
}

void CPatternList::ReloadTextures()
{
    for (auto& pattern : m_patterns)
        for (auto& area : pattern->areas.Areas())
            area->Tile().ReloadTexture();
}

int32_t CPatternList::GetMaxExtent(QPoint* extent) const
{
    if (!extent)
        return -1;
    QPoint largest(0, 0);
    for (const auto& pattern : m_patterns) {
        QPoint e;
        pattern->GetExtent(&e);
        // Width and height are maximised separately, so the result may match no single pattern:
        // (300, 100) and (200, 250) give (300, 250).
        largest = QPoint(std::max(largest.x(), e.x()), std::max(largest.y(), e.y()));
    }
    *extent = largest;
    return 0;
}

// ---- Thumbnails ----

void CPatternList::RefreshImageLists()
{
    // Rebuilt from scratch in pattern order, so an image index equals the index for GetAt until
    // the patterns change.
    m_smallImages.clear();
    m_largeImages.clear();
    for (auto& pattern : m_patterns) {
        m_smallImages.push_back(pattern->smallThumbnail);
        m_largeImages.push_back(pattern->largeThumbnail);
    }
}

int32_t CPatternList::UpdateThumbnails(int32_t which, bool crop)
{
    // Changes only the thumbnails inside the patterns; the image lists show them after
    // RefreshImageLists.
    for (auto& pattern : m_patterns)
        pattern->UpdateThumbnail(which, crop);
    return 0;
}

void RemapAreaPatternIds(const PatternIdMap& ids, const std::vector<CTileArea*>& areas)
{
    for (CTileArea* area : areas) {
        // Each area is looked up once by its old id, so a new id is not mapped a second time. Ids
        // without an entry stay as they are.
        const auto found = ids.find(area->patternID);
        if (found != ids.end())
            area->patternID = found->second;
    }
}
