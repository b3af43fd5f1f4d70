/*
 * Reads the start mode from the command line and builds the window titles for a mode from string
 * resources. The mode flag chooses between two pairs of strings; the prefix and suffix are shared
 * by both modes.
 */
#include "StartupOptions.h"

#include "strings/ResStrings.h"
#include "AppStringIds.h"

namespace {

constexpr uint32_t kShortTitle = 1502;
constexpr uint32_t kShortTitleHost = 1503;
constexpr uint32_t kLongTitle = 1504;
constexpr uint32_t kLongTitleHost = 1506;

bool IsSwitch(const QString& argument)
{
    // Only "-": a path here starts with "/".
    return argument.startsWith(u'-');
}

} // namespace

bool IsHostMacroCommandLine(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        // The first plain argument decides alone: "-x as_domal_macro" gives true, "plan.xml
        // as_domal_macro" gives false.
        if (!IsSwitch(argument))
            return argument == QStringLiteral("as_domal_macro");
    }
    return false;
}

StartupTitles MakeStartupTitles(bool hostMacroMode)
{
    StartupTitles titles;
    titles.shortTitle = platform::LoadStr(hostMacroMode ? kShortTitleHost : kShortTitle);
    titles.longTitle = platform::LoadStr(hostMacroMode ? kLongTitleHost : kLongTitle);
    const QString prefix = platform::LoadStr(kStrTitlePrefix);
    const QString suffix = platform::LoadStr(kStrTitleSuffix);
    // A prefix of one space counts as none, so it adds no blanks before the long title.
    if (!prefix.isEmpty() && prefix != QStringLiteral(" "))
        titles.mainTitle = prefix + u' ';
    titles.mainTitle += titles.longTitle;
    if (!suffix.isEmpty())
        titles.mainTitle += u' ' + suffix;
    return titles;
}
