/*
 * Passes the host's progress and status line calls on as events to the clients that want them, and
 * returns to the host whether one handled them. ChangeStatusEventCounts keeps two totals and
 * installs or removes the functions by them. The functions convert the text and fire through a
 * shared helper that adds a handled flag; only the stop call has no flag and no answer.
 */
#include "StatusLineEvents.h"

#include "CDomal.h"
#include "EventFiring.h"
#include "HostCallbackTables.h"
#include "HostText.h"

#include "DomalDispids.h"

namespace dmconn {

using namespace platform;

namespace {

constexpr int kProgressFunctionsSlot = 5;  // HostStatusCallbacks
constexpr int kStatusLineFunctionSlot = 6;

int32_t g_statusLineCount = 0;
int32_t g_progressCount = 0;

bool WantsProgress(const CDomal& client) { return client.WantsProgressEvents(); }

// Fires with one handled variable for all clients; 1 when one set it.
int32_t FireHandled(DISPID dispid, std::vector<Variant> arguments, bool (*wants)(const CDomal&))
{
    // The last argument refers to this local, so a client's change can be read back after the
    // firing.
    Variant handled = Variant::Bool(VARIANT_FALSE);
    arguments.push_back(Variant::ByRef(&handled));
    FireToLiveClients(dispid, arguments, wants);
    return handled.AsBool() != VARIANT_FALSE ? 1 : 0;
}

} // namespace

void ChangeStatusEventCounts(int statusLineChange, int progressChange)
{
    // The totals change even without a host table, so a later call that finds one installs the
    // right functions. Each decrease must match an earlier increase: only exactly 0 takes the
    // functions back, and a total of -1 would leave them installed.
    g_statusLineCount += statusLineChange;
    g_progressCount += progressChange;
    if (!CurrentHostTables().tables[HostStatusCallbacks])
        return;
    if (g_progressCount == 0)
        CallHostSlot<void>(HostStatusCallbacks, kProgressFunctionsSlot, nullptr, nullptr, nullptr, nullptr);
    else
        CallHostSlot<void>(HostStatusCallbacks, kProgressFunctionsSlot, &ProgressStartFunction,
                           &ProgressStopFunction, &ProgressSubTitleFunction, &ProgressPercentFunction);
    CallHostSlot<void>(HostStatusCallbacks, kStatusLineFunctionSlot,
                       g_statusLineCount != 0 ? &StatusLineFunction : nullptr);
}

int32_t StatusLineEventCount() { return g_statusLineCount; }
int32_t ProgressEventCount() { return g_progressCount; }

int32_t ProgressStartFunction(const char* title, int32_t percent)
{
    return FireHandled(dispid::DomalEvents::ProgressIndicatorStart, {Variant(FromHostText(title)), Variant(percent)},
                       &WantsProgress);
}

void ProgressStopFunction()
{
    FireToLiveClients(dispid::DomalEvents::ProgressIndicatorStop, {}, &WantsProgress);
}

int32_t ProgressSubTitleFunction(const char* text)
{
    return FireHandled(dispid::DomalEvents::ProgressIndicatorSubTitle, {Variant(FromHostText(text))}, &WantsProgress);
}

int32_t ProgressPercentFunction(int32_t percent)
{
    return FireHandled(dispid::DomalEvents::ProgressIndicatorPercent, {Variant(percent)}, &WantsProgress);
}

int32_t StatusLineFunction(const char* text)
{
    // A client cannot tell an empty status line from no text; it gets a blank.
    QString line = text ? FromHostText(text) : QString("");
    // Null text goes out as an empty string, while an empty text goes out as a single blank.
    if (text && line.isEmpty())
        line = QStringLiteral(" ");
    return FireHandled(dispid::DomalEvents::StatusLineChanging, {Variant(line)},
                       [](const CDomal& client) { return client.WantsStatusLineEvents(); });
}

} // namespace dmconn
