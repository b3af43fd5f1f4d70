/*
 * Keeps, per host handle, the subscribers and their flag masks in a vector of entries addressed by
 * index. Freed slots form a linked list through nextFree with m_firstFree as its head, so an index
 * stays put while its entry lives. Register and Dispatch reach an entry through the index the
 * wrapper reports and check it against the handle with EntryOf, since a slot can be reused. Close
 * empties the table, then unbinds the wrappers that had subscribed themselves.
 */
#include "ChangeNotificationRegistry.h"

#include "IDomalObject.h"

#include <algorithm>

namespace dmconn {

ChangeNotificationRegistry::Entry* ChangeNotificationRegistry::EntryOf(int32_t index, int32_t handle)
{
    // A wrapper that outlived its deleted handle may still name an entry
    // that was freed and reused since.
    if (index < 0 || index >= int32_t(m_entries.size()) || m_entries[size_t(index)].handle != handle)
        return nullptr;
    return &m_entries[size_t(index)];
}

int32_t ChangeNotificationRegistry::NewEntry(int32_t handle)
{
    // Reuses the slot freed last; the table grows only when the free list is empty (-1).
    int32_t index = m_firstFree;
    if (index != -1) {
        m_firstFree = m_entries[size_t(index)].nextFree;
    } else {
        index = int32_t(m_entries.size());
        m_entries.emplace_back();
    }
    m_entries[size_t(index)] = Entry{};
    m_entries[size_t(index)].handle = handle;
    return index;
}

void ChangeNotificationRegistry::FreeEntry(int32_t index)
{
    m_entries[size_t(index)] = Entry{};
    m_entries[size_t(index)].nextFree = m_firstFree;
    m_firstFree = index;
}

int32_t ChangeNotificationRegistry::Register(int32_t subscriber, int32_t handle, uint32_t mask)
{
    if (handle == 0 || handle == -1 || m_closed)
        return -1;
    int32_t index = -1;
    if (IDomalObject* wrapper = m_host.FindWrapper(handle))
        wrapper->GetNotifyIndex(&index);
    bool made = false;
    if (!EntryOf(index, handle)) {
        // Withdrawing from a handle without an entry has nothing to undo, so no slot is taken.
        if (mask == 0)
            return -1;
        index = NewEntry(handle);
        made = true;
    }
    // Taken only after NewEntry, whose emplace_back may move the entries.
    Entry& entry = m_entries[size_t(index)];
    auto found = std::find_if(entry.subscriptions.begin(), entry.subscriptions.end(),
                              [subscriber](const Subscription& s) { return s.subscriber == subscriber; });
    if (found == entry.subscriptions.end()) {
        if (mask != 0)
            entry.subscriptions.push_back({subscriber, mask});
    } else if (mask != 0) {
        found->mask = mask;
    } else {
        entry.subscriptions.erase(found);
    }
    // Rebuilt from the remaining subscriptions, since another may want the same flag: masks 1 and
    // 5 give 5, and withdrawing the 5 leaves 1.
    entry.mask = 0;
    for (const Subscription& subscription : entry.subscriptions)
        entry.mask |= subscription.mask;
    const bool freed = entry.mask == 0;
    if (freed)
        FreeEntry(index);
    // The host hears only of a change: a new entry starts the watch, a freed one ends it. Both
    // cannot hold at once, as a new entry has a nonzero mask.
    if (made != freed)
        m_host.SetHandleWatched(handle, !freed);
    return freed ? -1 : index;
}

void ChangeNotificationRegistry::Dispatch(int32_t handle, IDomalObject& wrapper, uint32_t changes,
                                          ChangeListener& listener)
{
    int32_t index = -1;
    wrapper.GetNotifyIndex(&index);
    const Entry* entry = EntryOf(index, handle);
    if (m_closed || !entry || (entry->mask & changes) == 0)
        return;
    // Handlers may subscribe and withdraw meanwhile; the entry is read once.
    const std::vector<Subscription> subscriptions = entry->subscriptions;
    bool deleted = false;
    int32_t handled = 0;
    for (const Subscription& subscription : subscriptions) {
        uint32_t flags = changes & subscription.mask;
        if (flags == 0)
            continue;
        if (subscription.subscriber != kWrapperSubscriber) {
            listener.NotifyClient(subscription.subscriber, wrapper, flags);
            continue;
        }
        if (flags & IDomalObject::kNotifyDeleted) {
            deleted = true;
            flags &= ~IDomalObject::kNotifyDeleted;
        }
        if (flags != 0)
            wrapper.OnHostNotify(flags, &handled);
    }
    if (deleted)
        wrapper.OnHostNotify(IDomalObject::kNotifyDeleted, &handled);
    // Looked up again because a handler may have freed the entry or made the vector move, which
    // leaves the earlier pointer stale.
    if (handled && EntryOf(index, handle))
        FreeEntry(index);
}

int32_t ChangeNotificationRegistry::Close()
{
    // Set first, so that a Register call made while the wrappers are unbound returns -1 and adds
    // no entry.
    m_closed = true;
    const auto active = std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.handle != 0; });
    std::vector<int32_t> bound;
    for (const Entry& entry : m_entries) {
        if (entry.handle != 0 && std::any_of(entry.subscriptions.begin(), entry.subscriptions.end(),
                                             [](const Subscription& s) { return s.subscriber == kWrapperSubscriber; }))
            bound.push_back(entry.handle);
    }
    m_entries = {};
    m_firstFree = -1;
    // Unbinding withdraws from the closed registry (nothing to do) and may
    // end the wrapper, whose destructor may reach back here.
    for (const int32_t handle : bound) {
        if (IDomalObject* wrapper = m_host.FindWrapper(handle)) {
            const platform::Ref<IDomalObject> hold(wrapper);
            wrapper->SetHandle(0);
        }
    }
    return int32_t(active);
}

} // namespace dmconn
