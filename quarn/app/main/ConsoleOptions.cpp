/*
 * Decides from the arguments and the environment whether the program ends before its window.
 * Options are looked at first and the display second, so --help and --version also work on a
 * machine without one. Usage and version go to stdout, the display error to stderr.
 */
#include "ConsoleOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kUsage[] =
    "Usage: quarn [as_domal_macro]\n"
    "\n"
    "Quarn designs tiled floor and wall surfaces. It opens its main window\n"
    "(the interface is in Czech) and needs a display: run it on a desktop, or\n"
    "under xvfb-run on a machine without one.\n"
    "\n"
    "  as_domal_macro  start as the CAD host's macro: the host project's list\n"
    "                  opens and the main window is shown later\n"
    "  --help          print this text and end\n"
    "  --version       print the version and end\n";

// A variable set to nothing counts as unset: with "DISPLAY=" alone there is no display.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt picks its platform from QT_QPA_PLATFORM when it is set (offscreen in
// the tests); otherwise it needs an X11 or a Wayland display.
bool HasDisplay()
{
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

} // namespace

std::optional<int> AnswerOnTheConsole(int argc, char** argv)
{
    // The first known option wins; other arguments, as_domal_macro among them, are passed over
    // here.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quarn %s\n", QUARN_VERSION);
            return 0;
        }
    }
    if (!HasDisplay()) {
        std::fputs("quarn: no display to open the window on (set DISPLAY, or run it under xvfb-run)\n", stderr);
        return 1;
    }
    return std::nullopt;
}
