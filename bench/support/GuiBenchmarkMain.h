#pragma once

// Runs the registered benchmarks inside a GUI application on the offscreen
// platform: pictures, painters and regions need one, a display they do not.
int RunInGuiApplication(int argc, char** argv);
