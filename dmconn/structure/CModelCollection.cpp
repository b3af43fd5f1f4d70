/*
 * Implements one collection class for many interfaces by choosing the member table from the
 * interface name. Counts and child handles come from the parent's callbacks at each call.
 */
#include "CModelCollection.h"

#include "ModelWrappers.h"

#include "DomalTypeLibrary.h"

#include <QString>

#include <map>
#include <memory>

namespace dmconn {

using namespace platform;

CModelCollection::CModelCollection(const char* interfaceName, int32_t childKind)
    : EnumerableCollection(&Members(interfaceName)), m_childKind(childKind)
{
}

// One member table per collection interface, built at its first use.
const DispatchInterface& CModelCollection::Members(const char* interfaceName)
{
    static std::map<QString, std::unique_ptr<DispatchInterface>> tables;
    // A name not seen before gets an empty entry here, which is filled just below. The table stays
    // in the static map because collections keep using it.
    std::unique_ptr<DispatchInterface>& table = tables[QLatin1String(interfaceName)];
    if (!table) {
        using K = DispatchKind;
        table = std::make_unique<DispatchInterface>(
            typelib::BuildDispatchInterface(*typelib::FindInterface(interfaceName),
                                            {
                                                {"Count", K::PropertyGet, Handler(&CModelCollection::GetCount)},
                                                {"_NewEnum", K::PropertyGet, Handler(&CModelCollection::NewEnum)},
                                                {"Item", K::Method, Handler(&CModelCollection::GetItemInRange)},
                                            }));
    }
    return *table;
}

int32_t CModelCollection::Count() const { return m_parent.count ? m_parent.count() : 0; }

Ref<DispatchObject> CModelCollection::Item(int32_t index) const
{
    if (!m_parent.handleAt || index < 1)
        return {};
    // Clients count from 1 and parents from 0, so Item(1) asks for child 0. The upper end isn't
    // checked here.
    return FindOrCreateWrapper(m_parent.handleAt(index - 1), m_childKind);
}

} // namespace dmconn
