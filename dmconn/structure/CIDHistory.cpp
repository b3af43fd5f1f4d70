/*
 * Carries five values about a model object's origin to automation clients. They are handed over in
 * one call after construction, and the getters return them as stored without asking the host, so
 * the object is a snapshot that doesn't follow later changes.
 */
#include "CIDHistory.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CIDHistory::CIDHistory() : DispatchObject(&Members()) {}

// Must run before the object is handed out: until then both ids are 0, the parent is null, the
// flag is false and the project name is empty. A second call replaces all five values.
void CIDHistory::Init(int32_t currentId, const Ref<DispatchObject>& parent, int32_t previousId, bool recentlyLoaded,
                      const QString& previousProject)
{
    m_currentId = currentId;
    // The counted reference keeps the parent alive as long as this history exists.
    m_parent = parent;
    m_previousId = previousId;
    m_recentlyLoaded = recentlyLoaded;
    m_previousProject = previousProject;
}

const DispatchInterface& CIDHistory::Members()
{
    using K = DispatchKind;
    // Built at the first construction and shared by all histories; the handlers therefore take
    // their object from the self argument.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IIDHistory"),
        {
            {"CurrentID", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(static_cast<CIDHistory&>(self).m_currentId);
                 return S_OK;
             }},
            {"ParentObject", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(static_cast<CIDHistory&>(self).m_parent);
                 return S_OK;
             }},
            {"PreviousID", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(static_cast<CIDHistory&>(self).m_previousId);
                 return S_OK;
             }},
            {"PreviousProjectName", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(static_cast<CIDHistory&>(self).m_previousProject);
                 return S_OK;
             }},
            {"RecentlyLoaded", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(static_cast<CIDHistory&>(self).m_recentlyLoaded);
                 return S_OK;
             }},
        });
    return table;
}

} // namespace dmconn
