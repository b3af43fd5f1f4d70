#pragma once
// What the program answers on its terminal before it opens a window:
// --help and --version, and a start without a display, which Qt would
// otherwise end with an abort and a core dump.
#include <optional>

// The exit code when the program ends here; nothing when it goes on to
// start its window. Reads only argv and the environment.
std::optional<int> AnswerOnTheConsole(int argc, char** argv);
