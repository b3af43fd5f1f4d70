#pragma once
// The layers of a wall; each Item is a new layer object.
#include "EnumerableCollection.h"

#include "DispatchInterface.h"

namespace dmconn {

class CWall;

class CWallLayerCollection final : public EnumerableCollection {
public:
    CWallLayerCollection();

    void SetWall(const platform::Ref<CWall>& wall) { m_wall = wall; }

    // The wall's layer count; 0 without a wall.
    int32_t Count() const override;
    // Index from 1; null out of range.
    platform::Ref<platform::DispatchObject> Item(int32_t index) const override;
    // A layer is held while the wall has a layer at its position.
    bool StillHolds(const platform::DispatchObject& item) const override;

private:
    static const platform::DispatchInterface& Members();

    platform::Ref<CWall> m_wall;
};

} // namespace dmconn
