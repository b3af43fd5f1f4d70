/*
 * Presents a wall's layers as a collection counted from 1 without storing any of them. Count asks
 * the wall each time, Item makes a layer object from the wall and a position, and StillHolds
 * compares that position with the present count.
 */
#include "CWallLayerCollection.h"

#include "CWall.h"
#include "CWallLayer.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CWallLayerCollection::CWallLayerCollection() : EnumerableCollection(&Members()) {}

const DispatchInterface& CWallLayerCollection::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table =
        typelib::BuildDispatchInterface(*typelib::FindInterface("IWallLayerCollection"),
                                        {
                                            {"Count", K::PropertyGet, Handler(&CWallLayerCollection::GetCount)},
                                            {"_NewEnum", K::PropertyGet, Handler(&CWallLayerCollection::NewEnum)},
                                            {"Item", K::Method, Handler(&CWallLayerCollection::GetItemInRange)},
                                        });
    return table;
}

int32_t CWallLayerCollection::Count() const { return m_wall ? m_wall->GetWallLayerCount() : 0; }

Ref<DispatchObject> CWallLayerCollection::Item(int32_t index) const
{
    if (index < 1 || index > Count())
        return {};
    Ref<CWallLayer> layer(new CWallLayer);
    layer->SetWall(m_wall);
    // Items count from 1 but the host's layers from 0: of three layers, Item(3) gets index 2.
    layer->SetIndex(index - 1);
    return layer;
}

bool CWallLayerCollection::StillHolds(const DispatchObject& item) const
{
    const auto* layer = dynamic_cast<const CWallLayer*>(&item);
    // Index 2 is held while the count is 3 and dropped once it falls to 2. An object of another
    // type fails the cast and is not held.
    return layer && layer->Index() < Count();
}

} // namespace dmconn
