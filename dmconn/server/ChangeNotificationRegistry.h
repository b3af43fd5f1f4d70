#pragma once
// Who wants which changes of which host object. The host reports changes by
// handle; per handle the registry keeps the subscriptions of the wrapper
// object itself (subscriber -1) and of clients (their connection index), each
// with a mask of change flags. The host learns per handle whether anyone
// listens, so that it reports only what is wanted. Host thread only.
#include <cstdint>
#include <vector>

namespace dmconn {

class IDomalObject;

// What the registry needs of the host's identity table.
class ChangeRegistryHost {
public:
    virtual ~ChangeRegistryHost() = default;
    // The wrapper registered for a handle (no reference added), else null.
    virtual IDomalObject* FindWrapper(int32_t handle) = 0;
    // Tells the host whether changes of the handle are wanted.
    virtual void SetHandleWatched(int32_t handle, bool watched) = 0;
};

// Tells one client of a change of a wrapper's host object.
class ChangeListener {
public:
    virtual ~ChangeListener() = default;
    virtual void NotifyClient(int32_t connection, IDomalObject& object, uint32_t flags) = 0;
};

class ChangeNotificationRegistry {
public:
    static constexpr int32_t kWrapperSubscriber = -1;

    explicit ChangeNotificationRegistry(ChangeRegistryHost& host) : m_host(host) {}

    // Sets the subscriber's mask for the handle (0 withdraws). Answers the
    // handle's entry index, -1 when the handle has no entry afterwards (also
    // for handles 0 and -1).
    int32_t Register(int32_t subscriber, int32_t handle, uint32_t mask);

    // Delivers the object-level changes (low word) of the wrapper's handle:
    // each subscription in order hears the flags it asked for; the wrapper's
    // own deletion hook runs last, after every client was told. When the
    // wrapper let go of its deleted handle, the entry is freed. The caller
    // holds a reference on the wrapper.
    void Dispatch(int32_t handle, IDomalObject& wrapper, uint32_t changes, ChangeListener& listener);

    // Clean-up: the registry closes for good; answers the entries still in
    // use. The wrappers still subscribed are unbound: the host ends without
    // reporting the deletion of their objects, and the references their
    // registrations hold must not outlive it (a wrapper no one else holds
    // goes here).
    int32_t Close();
    bool Closed() const { return m_closed; }
    // Reopened for a new life of the library.
    void Reopen() { m_closed = false; }

private:
    struct Subscription {
        int32_t subscriber;
        uint32_t mask;
    };
    struct Entry {
        int32_t handle = 0;  // 0: free
        uint32_t mask = 0;
        int32_t nextFree = -1;
        std::vector<Subscription> subscriptions;
    };

    // The entry of an index when it still serves the handle, else null.
    Entry* EntryOf(int32_t index, int32_t handle);
    int32_t NewEntry(int32_t handle);
    void FreeEntry(int32_t index);

    ChangeRegistryHost& m_host;
    std::vector<Entry> m_entries;
    int32_t m_firstFree = -1;
    bool m_closed = false;
};

} // namespace dmconn
