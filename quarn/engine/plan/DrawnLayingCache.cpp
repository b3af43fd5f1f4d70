#include "plan/DrawnLayingCache.h"

#include <QPainter>

namespace {

constexpr size_t kSharedBudget = size_t(64) << 20;
// Views of plans that were drawn once; a few hundred bytes each.
constexpr size_t kMostEntries = 4096;

QImage DrawnPicture(const QRegion& clip, const std::function<void(QPainter&)>& draw)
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

DrawnLayingCache::DrawnLayingCache(size_t budgetBytes) : m_pictures(budgetBytes, kMostEntries) {}

DrawnLayingCache& DrawnLayingCache::Shared()
{
    static DrawnLayingCache cache(kSharedBudget);
    return cache;
}

DrawnLayingCache::Kept DrawnLayingCache::Picture(const std::shared_ptr<const LayingPlan>& plan, const View& view,
                                 const std::function<void(QPainter&)>& draw)
{
    Entry* entry = m_pictures.Find(plan.get());
    // A plan that ended may have left its address to this one.
    if (entry && entry->plan.lock() != plan) {
        m_pictures.Remove(plan.get());
        entry = nullptr;
    }
    if (!entry) {
        DropEndedPlans();
        m_pictures.Add(plan.get(), Entry{plan, view, QImage(), PictureAlpha()});
        return Kept();
    }
    if (!(entry->view == view)) {
        m_pictures.SetPicture(*entry, QImage());
        entry->alpha = PictureAlpha();
        entry->view = view;
        return Kept();
    }
    if (entry->picture.isNull()) {
        m_pictures.SetPicture(*entry, DrawnPicture(view.clip, draw));
        entry->alpha = PictureAlphaOf(entry->picture);
    }
    return Kept{entry->picture, entry->alpha};
}

// Each walk follows at least as many additions as the walk before it left
// entries, so a plan added costs a constant share of the walks, and the
// entries of ended plans are never more than those of the plans kept at
// the last walk. Until its walk an ended plan's entry stays, its picture
// counted in the budget, unless the entries' limit or the budget pushes it
// out first: it is never found again, so it only moves towards the least
// recently used end.
void DrawnLayingCache::DropEndedPlans()
{
    if (++m_addedSinceDrop < m_dropAfter)
        return;
    m_pictures.RemoveIf([](const Entry& kept) { return kept.plan.expired(); });
    m_addedSinceDrop = 0;
    m_dropAfter = m_pictures.Size();
}
