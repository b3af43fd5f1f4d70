/*
 * Holds one filter reference per thread in a thread_local slot, so registering or reading it takes
 * no lock and touches no other thread's filter.
 */
#include "MessageFilter.h"

#include <utility>

namespace platform {

namespace {

thread_local Ref<MessageFilter> t_filter;

} // namespace

HRESULT CoRegisterMessageFilter(const Ref<MessageFilter>& filter, Ref<MessageFilter>* previous)
{
    Ref<MessageFilter> old = std::exchange(t_filter, filter);
    if (previous)
        *previous = std::move(old);
    return S_OK;
}

Ref<MessageFilter> CurrentMessageFilter()
{
    return t_filter;
}

} // namespace platform
