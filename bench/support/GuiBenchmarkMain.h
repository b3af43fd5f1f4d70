#pragma once

// Runs the registered benchmarks inside a GUI application on the offscreen
// platform: pictures, painters and regions need one, a display they do not.
int RunInGuiApplication(int argc, char** argv);
// Runs the registered benchmarks, in the application the caller made when
// they need one (one with widgets, say).
int RunBenchmarks(int argc, char** argv);
