#pragma once
// The objects an application object hands out for the host's default
// records: one per kind, and per type where the kind has types (handle -1,
// Part of the model object pattern). Each client's application object keeps
// its own for its life; all of them read and write the same host defaults.
#include "DomalTypeLibrary.h"

#include "DispatchObject.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dmconn {

class DefaultObjects {
public:
    // The kept object at index of a kind's table of `entries` objects, made
    // by `make` at its first request.
    platform::Ref<platform::DispatchObject> Kept(const char* kind, std::size_t index, std::size_t entries,
                                                 const std::function<platform::Ref<platform::DispatchObject>()>& make);

private:
    std::map<std::string, std::vector<platform::Ref<platform::DispatchObject>>> m_tables;
};

// The GetDefault* members of the application object.
void AddDefaultObjectMembers(std::vector<typelib::MemberHandler>& handlers);

} // namespace dmconn
