/*
 * Holds a copied list of height points and wraps one in a new object whenever it is asked for. The
 * points are set after construction; before that the collection is empty.
 */
#include "CLambdaHCollection.h"

#include "CLambdaH.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CLambdaHCollection::CLambdaHCollection() : EnumerableCollection(&Members()) {}

const DispatchInterface& CLambdaHCollection::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table =
        typelib::BuildDispatchInterface(*typelib::FindInterface("ILambdaHCollection"),
                                        {
                                            {"Count", K::PropertyGet, Handler(&CLambdaHCollection::GetCount)},
                                            {"_NewEnum", K::PropertyGet, Handler(&CLambdaHCollection::NewEnum)},
                                            {"Item", K::Method, Handler(&CLambdaHCollection::GetItemInRange)},
                                        });
    return table;
}

void CLambdaHCollection::SetPoints(const HeightPoint* points, int32_t count)
{
    // Cleared first, so a null array or a count of 0 leaves no old points behind.
    m_points.clear();
    if (points && count > 0)
        m_points.assign(points, points + count);
}

int32_t CLambdaHCollection::Count() const { return int32_t(m_points.size()); }

Ref<DispatchObject> CLambdaHCollection::Item(int32_t index) const
{
    // With 3 points, Item(1) reads element 0 and Item(3) element 2, while 0 and 4 give null.
    if (index < 1 || index > Count())
        return {};
    return Ref<DispatchObject>(new CLambdaH(m_points[std::size_t(index - 1)]));
}

} // namespace dmconn
