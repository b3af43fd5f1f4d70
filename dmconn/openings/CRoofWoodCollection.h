#pragma once
// The timber list of a roof as the roof component makes it: each item is a
// copy of one kind of timber, in the list's order at the time it is taken.
// The component keeps the list's entries until the list object ends.
#include "EnumerableCollection.h"
#include "RoofRecords.h"

namespace dmconn {

class CRoofWoodCollection final : public EnumerableCollection {
public:
    CRoofWoodCollection();
    ~CRoofWoodCollection() override;

    // Asks the component for the list of the roof's data reference;
    // collapse merges timbers whose sizes differ by less than epsilon.
    void Fill(int32_t reference, bool collapse, float epsilon);

    // 0 while the component has filled nothing.
    int32_t Count() const override;
    // Index from 1; null outside 1 to Count and for an entry number the
    // component gives outside its list.
    platform::Ref<platform::DispatchObject> Item(int32_t index) const override;

private:
    static const platform::DispatchInterface& Members();
    platform::HRESULT GetItem(platform::DispatchCall& call);
    platform::HRESULT Sort(platform::DispatchCall& call);
    bool IsFilled() const { return m_list.entries != nullptr && m_list.order != nullptr; }

    TimberList m_list{};
};

} // namespace dmconn
