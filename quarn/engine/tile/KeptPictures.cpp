/*
 * Works as a list ordered by last use: Find moves a hit to the front, and Keep adds there and
 * drops entries from the back once the byte or count limit is passed, both under one lock.
 */
#include "tile/KeptPictures.h"

#include <algorithm>

QImage KeptPictures::Find(const Key& key)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    const auto found = std::find_if(m_kept.begin(), m_kept.end(), [&key](const Kept& k) { return k.key == key; });
    if (found == m_kept.end())
        return QImage();
    // Copied out first, because erasing invalidates the iterator.
    Kept hit = *found;
    m_kept.erase(found);
    m_kept.push_front(hit);
    return hit.picture;
}

void KeptPictures::Keep(const Key& key, const QImage& picture)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_kept.push_front(Kept{key, picture});
    qsizetype bytes = 0;
    const auto over = std::find_if(m_kept.begin(), m_kept.end(), [&bytes](const Kept& k) {
        bytes += k.picture.sizeInBytes();
        return bytes > kBytes;
    });
    m_kept.erase(std::max(over, m_kept.begin() + 1), m_kept.end());
    if (m_kept.size() > kCount)
        m_kept.resize(kCount);
}
