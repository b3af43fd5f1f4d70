#pragma once
// One collection of model objects (the buildings of the project, the stories
// of a building ...). It holds no list: on every call it asks its parent for
// the number of children and the host handle of the n-th, and finds or
// creates the child's wrapper by handle. Each collection class is this class
// with the member table of its interface.
#include "EnumerableCollection.h"

#include "DispatchInterface.h"

#include <functional>

namespace dmconn {

class CModelCollection final : public EnumerableCollection {
public:
    // What the collection asks its parent: the number of children and the
    // handle of a child by index from 0 (0 when there is none).
    struct Parent {
        platform::Ref<platform::RefCounted> object;  // kept alive by the collection
        std::function<int32_t()> count;
        std::function<int32_t(int32_t)> handleAt;
    };

    // A collection of the interface (for example "IStoryCollection") whose
    // children are of the host kind; it counts 0 until it has a parent.
    CModelCollection(const char* interfaceName, int32_t childKind);

    // Replaces the parent.
    void SetParent(Parent parent) { m_parent = std::move(parent); }

    int32_t Count() const override;
    // Index from 1; null below 1, without a parent and where the host has
    // no child.
    platform::Ref<platform::DispatchObject> Item(int32_t index) const override;

private:
    static const platform::DispatchInterface& Members(const char* interfaceName);

    int32_t m_childKind;
    Parent m_parent;
};

// A collection whose parent is an object with a count and an n-th handle.
template<class Owner>
platform::Ref<CModelCollection> CollectionOf(const char* interfaceName, int32_t childKind, Owner* owner,
                                             int32_t (Owner::*count)() const,
                                             int32_t (Owner::*handleAt)(int32_t) const)
{
    platform::Ref<CModelCollection> collection(new CModelCollection(interfaceName, childKind));
    const platform::Ref<Owner> self(owner);
    collection->SetParent({self, [self, count] { return (self.Get()->*count)(); },
                           [self, handleAt](int32_t index) { return (self.Get()->*handleAt)(index); }});
    return collection;
}

// A getter of a new collection of the object's children.
template<class Owner>
platform::DispatchHandler CollectionGetter(const char* interfaceName, int32_t childKind, int32_t (Owner::*count)() const,
                                           int32_t (Owner::*handleAt)(int32_t) const)
{
    return [=](platform::DispatchObject& self, platform::DispatchCall& call) {
        call.result = platform::Variant(platform::Ref<platform::DispatchObject>(
            CollectionOf(interfaceName, childKind, &static_cast<Owner&>(self), count, handleAt)));
        return platform::S_OK;
    };
}

} // namespace dmconn
