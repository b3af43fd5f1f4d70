#pragma once

#include "plan/PictureLru.h"

#include "PictureAlpha.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QTransform>

#include <cstddef>
#include <functional>
#include <memory>

class LayingPlan;
class QPainter;

// The laying of an area as the view drew it, kept for the next redraw of the
// same view: a selection change or an edit elsewhere redraws the scene with
// one picture per area instead of every tile again. A plan gets a picture
// when it is drawn a second time with the same mapping, origin and clip; a
// zoom step or a scroll draws each view once and keeps no picture for it.
// The least recently used pictures go first once they exceed the budget in
// bytes; a picture is never larger than the clip, so memory follows the
// window.
class DrawnLayingCache
{
public:
    // Where the plan is drawn: the painter's mapping, the laying's origin
    // (plan units) and the clip (device pixels).
    struct View
    {
        QTransform mapping;
        QPoint origin;
        QRegion clip;
        bool operator==(const View& other) const
        {
            return mapping == other.mapping && origin == other.origin && clip == other.clip;
        }
    };

    // A kept picture and which of its pixels are opaque or see-through,
    // found once when it was drawn: the opaque ones are copied, not
    // blended, into the scene.
    struct Kept
    {
        QImage picture;
        PictureAlpha alpha;
    };

    explicit DrawnLayingCache(size_t budgetBytes);

    // The one the view's drawing shares (64 MB).
    static DrawnLayingCache& Shared();

    // The plan drawn for the view: a picture of the clip's bounding box,
    // transparent outside the clip. The kept one, or one that draw paints
    // now (its painter maps device pixels to the picture's and clips to the
    // clip) when the plan was drawn for this view before. Null the first
    // time, when the caller draws the plan itself.
    Kept Picture(const std::shared_ptr<const LayingPlan>& plan, const View& view,
                 const std::function<void(QPainter&)>& draw);

    size_t Bytes() const { return m_pictures.Bytes(); }

private:
    struct Entry
    {
        std::weak_ptr<const LayingPlan> plan;
        View view;
        QImage picture;
        PictureAlpha alpha;
    };

    // Drops the entries of plans that ended, once as many plans were added
    // since the last time as it left entries: a project of many areas
    // adds a plan per area, and a walk over all entries for each would
    // cost the first paint the entries' count for every area.
    void DropEndedPlans();

    // Under the plan's address, which names the entry while the plan lives.
    PictureLru<const LayingPlan*, Entry> m_pictures;
    size_t m_addedSinceDrop = 0;
    size_t m_dropAfter = 0;
};
