/*
 * Decides by the device kind first and asks the host for its print settings only for a printer or
 * plotter, so drawing on a display makes no host call.
 */
#include "DisabledColours.h"

#include "HostCallbackTables.h"
#include "SettingsRecords.h"

namespace dmconn {

namespace {

constexpr int kPrintSettingsRead = 0;
constexpr int32_t kKeepTrueColours = 1;  // the print settings' grey colours: not greyed

} // namespace

bool DisabledKeepsTrueColours(const Canvas& canvas)
{
    const int technology = canvas.Technology();
    // Without the host's settings table the answer is false too.
    if ((technology != kTechRasterPrinter && technology != kTechPlotter) || !CurrentHostTables().tables[HostSettingsCallbacks])
        return false;
    PrintSettingsRecord print{};
    CallHostSlot<int32_t>(HostSettingsCallbacks, kPrintSettingsRead, &print);
    return print.greyColor == kKeepTrueColours;
}

} // namespace dmconn
