#pragma once

namespace platform {

// QtDBus ends the thread that serves its connections while the program's
// static objects are destroyed, after main returns, and does not join it:
// the thread may still be freeing its data when the leak check of a
// sanitized build runs last of all, which then reports Qt's thread data
// (about 250 bytes) as leaked. Called first thing in main, before anything
// touches the bus, this registers an exit handler that runs after QtDBus's
// own clean-up (exit handlers run in reverse order of registration) and
// waits, at most a few seconds, until that thread has gone.
void JoinQtBusThreadAtExit();

} // namespace platform
