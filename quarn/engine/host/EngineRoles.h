#pragma once

#include <type_traits>

class IEditRecorder;
class IEngineDialogs;
class IEngineRandom;
class IEngineSettings;
class IFrameStatus;
class IHostBatchReport;
class ILayingProgress;
class IProjectLists;
class ISnapSources;
class ITileCatalogue;
class IViewPens;
class IViewState;
class IWallSurface;

// The roles of the document and the view that the engine's objects are
// handed, each an interface of its own. The document plays them all and
// hands itself over as them. An engine object keeps only the roles it asks
// for, in a set of its own that is taken from this one (RolesOf), so that a
// role it was not handed does not compile.
struct EngineRoles
{
    IEngineSettings& settings;
    IEditRecorder& edits;
    IViewState& view;
    IWallSurface& walls;
    ISnapSources& snaps;
    IProjectLists& lists;
    ITileCatalogue& catalogue;
    IViewPens& pens;
    IFrameStatus& status;
    IEngineDialogs& dialogs;
    IEngineRandom& random;
    ILayingProgress& laying;
    IHostBatchReport& hostBatch;

    // Every role played by one object.
    template <typename AllRoles> static EngineRoles PlayedBy(AllRoles& host)
    {
        return {host, host, host, host, host, host, host, host, host, host, host, host, host};
    }
};

// One role as an engine object's set of roles keeps it: a changeable set
// hands it out changeable, a const set read-only, as a const object's other
// parts are. A reference member would not: const does not reach through it,
// and a const area could record undo steps or move walls through the roles
// it hands out. A set is copied only from a changeable one (the copy takes
// `Role&`), so a const set cannot be copied into a changeable one either.
template <typename Interface> class Role
{
public:
    Role(Interface& role) : m_role(&role) {}
    Role(Role& other) : m_role(other.m_role) {}
    Role& operator=(const Role&) = delete;

    Interface* operator->() { return m_role; }
    const Interface* operator->() const { return m_role; }
    Interface& operator*() { return *m_role; }
    const Interface& operator*() const { return *m_role; }
    operator Interface&() { return *m_role; }
    operator const Interface&() const { return *m_role; }

private:
    Interface* m_role;
};

// The roles a narrower set is taken from: a set of roles as it is (this one,
// another object's or a test's), or every role of the object that plays them
// all.
template <typename Roles> decltype(auto) RolesOf(Roles& roles)
{
    if constexpr (std::is_convertible_v<Roles&, EngineRoles>)
        return EngineRoles(roles);
    else
        return (roles);
}
