#pragma once

#include "plan/LayingPlan.h"
#include "region/CRegion.h"

#include <QImage>

#include <memory>
#include <vector>

// A laying plan of one tile whose picture covers the whole frame: what tests
// of the readers of a laying give an area to show.
inline std::shared_ptr<LayingPlan> PlanShowing(const QImage& picture)
{
    auto plan = std::make_shared<LayingPlan>(picture.size(), Qt::black);
    const int32_t w = picture.width(), h = picture.height();
    const std::vector<QPoint> box{{0, 0}, {w, 0}, {w, h}, {0, h}};
    const int32_t shape = plan->AddShape(box, CRegion::FromRect(QRect(0, 0, w, h)));
    plan->AddPicture(picture.convertToFormat(QImage::Format_BGR888), QPoint(), shape, QPoint());
    return plan;
}
