#pragma once
// The height points of a wall side as they were when the collection was
// made; each Item is a new point object.
#include "EnumerableCollection.h"
#include "HostRecords.h"

#include "DispatchInterface.h"

#include <vector>

namespace dmconn {

class CLambdaHCollection final : public EnumerableCollection {
public:
    CLambdaHCollection();

    // Replaces the points by a copy of the host's; none for a null array or
    // a count below 1.
    void SetPoints(const HeightPoint* points, int32_t count);

    int32_t Count() const override;
    // Index from 1; null out of range.
    platform::Ref<platform::DispatchObject> Item(int32_t index) const override;

private:
    static const platform::DispatchInterface& Members();

    std::vector<HeightPoint> m_points;
};

} // namespace dmconn
