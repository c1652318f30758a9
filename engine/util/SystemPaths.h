// The program's places on disk: the per-user data folder where configuration, profiles,
// saved games and logs live, the program's own folder and the current directory.
// Nothing is cached: every call asks the system again.
#pragma once

#include "base/WString.h"

// Creates one folder level readable and writable by its owner only (mode 0700). A level
// of ours that exists already with wider permissions is narrowed to 0700; failures are
// silent (a folder that cannot be written shows up when a file is written there).
void createSharedFolder(const WString& path);

// The data home + "/Fenwright studios/RaxVesperil/5.05zvd/", each of the three levels
// created (or narrowed) private on every call. Ends with "/" so callers append file names
// directly. When there is no data home or a level cannot be made, one line on stderr says
// so and the process ends with status 1: nothing is written into the current directory.
WString getAppDataFolder();

// The folder of the program file, without a trailing separator: /proc/self/exe up to its
// last '/' (or '\\'); the whole path when it has no separator; "." when the path is unknown.
WString getExecutableDirectory();

// The program file's whole path (/proc/self/exe), or the product's name when it is unknown: the
// program that a command a message names for its user to run starts.
WString getExecutablePath();

// getExecutableDirectory() + "/".
WString getProgramFolder();

// The current working directory, or "Unknown".
WString getCurrentDirectory();
