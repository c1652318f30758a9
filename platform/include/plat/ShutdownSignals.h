// The signals that ask the program to end. SIGTERM, SIGINT and SIGHUP (the session's terminal
// went away) do not kill the process: they only raise a flag, and every window backend turns
// the flag into its close event, so the program takes the same clean shutdown path (the
// configuration saved, "Done. Clean exit." in the log) as when the user closes the window.
// SIGXFSZ is ignored: a file-size limit then makes a write fail with EFBIG, and the save that
// met it reports the failure instead of the process dying halfway through it.
#pragma once

namespace plat {

// Installs the handlers. A second signal of the same kind, while the shutdown is under way,
// takes the default action and ends the process at once (a shutdown that hangs can still be
// stopped). Call once, early, on the main thread; a later call changes nothing.
void installShutdownSignals();

// True once one of the three signals arrived; it stays true. Any thread.
bool shutdownRequested();

} // namespace plat
