// The process's crash handler. A crash that no code catches (a fault, an abort, an
// uncaught exception) writes a small dump of the machine state and a copy of the log, then
// ends the process with the signal's default action. See platform/sdl/PosixCrashHandler.cpp
// for the dump's format.
#pragma once

#include <string>

namespace plat {

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an alternate
// stack; the dump goes to dumpPath (UTF-8), fixed now because the handler may compute
// nothing. Call once, first thing in the program, on the main thread; a later call only
// replaces the dump path.
void installCrashHandler(const std::string& dumpPath);

// Names the open log that a crash copies over the crash log. The log is opened for
// reading here, so the handler itself only reads and writes. Main thread.
void setCrashLogCopy(const std::string& logPath, const std::string& crashLogPath);
// No log is copied by a crash from now on (the log was closed). Main thread.
void clearCrashLogCopy();

// Writes through a null pointer: a genuine access violation, for testing the handler.
[[noreturn]] void raiseAccessViolation();

} // namespace plat
