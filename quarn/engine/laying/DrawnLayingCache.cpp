#include "laying/DrawnLayingCache.h"

#include <QPainter>

namespace {

constexpr size_t kSharedBudget = size_t(64) << 20;
// Views of plans that were drawn once; a few hundred bytes each.
constexpr size_t kMostEntries = 4096;

QImage Drawn(const QRegion& clip, const std::function<void(QPainter&)>& draw)
{
    const QRect box = clip.boundingRect();
    QImage picture(box.size(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setClipRegion(clip.translated(-box.topLeft()));
    painter.translate(-box.topLeft());
    draw(painter);
    return picture;
}

} // namespace

DrawnLayingCache::DrawnLayingCache(size_t budgetBytes) : m_budget(budgetBytes) {}

DrawnLayingCache& DrawnLayingCache::Shared()
{
    static DrawnLayingCache cache(kSharedBudget);
    return cache;
}

QImage DrawnLayingCache::Picture(const std::shared_ptr<const LayingPlan>& plan, const View& view,
                                 const std::function<void(QPainter&)>& draw)
{
    const auto found = m_index.find(plan.get());
    // A plan that ended may have left its address to this one.
    if (found == m_index.end() || found->second->plan.lock() != plan) {
        // A new plan: the pictures of the plans that ended go.
        m_entries.remove_if([this](const Entry& entry) {
            if (!entry.plan.expired())
                return false;
            m_bytes -= size_t(entry.picture.sizeInBytes());
            m_index.erase(entry.key);
            return true;
        });
        m_entries.push_front(Entry{plan.get(), plan, view, QImage()});
        m_index.emplace(plan.get(), m_entries.begin());
        Evict();
        return QImage();
    }
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    Entry& entry = m_entries.front();
    if (!(entry.view == view)) {
        m_bytes -= size_t(entry.picture.sizeInBytes());
        entry.view = view;
        entry.picture = QImage();
        return QImage();
    }
    if (entry.picture.isNull()) {
        entry.picture = Drawn(view.clip, draw);
        m_bytes += size_t(entry.picture.sizeInBytes());
        Evict();
    }
    return entry.picture;
}

// The entry just used stays, however large its picture is: the caller draws it.
void DrawnLayingCache::Evict()
{
    while ((m_bytes > m_budget || m_entries.size() > kMostEntries) && m_entries.size() > 1) {
        const Entry& last = m_entries.back();
        m_bytes -= size_t(last.picture.sizeInBytes());
        m_index.erase(last.key);
        m_entries.pop_back();
    }
}
