#include "ConnectionEndObservers.h"

#include <algorithm>
#include <vector>

namespace dmconn {

namespace {

std::vector<ConnectionEndObserver> g_observers;

} // namespace

void ObserveConnectionEnds(ConnectionEndObserver observer)
{
    if (observer && std::find(g_observers.begin(), g_observers.end(), observer) == g_observers.end())
        g_observers.push_back(observer);
}

void NotifyConnectionEnded(int32_t connection)
{
    // By index: an observer may register another while it runs.
    for (size_t i = 0; i < g_observers.size(); ++i)
        g_observers[i](connection);
}

} // namespace dmconn
