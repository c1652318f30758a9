// Facts about the machine and the user that the log header and the system report print.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// The host name, or empty.
std::string computerName();
// The login name of the user running the program, or empty.
std::string userName();
// The ISO 639 code (two or three letters) of the user's language from LC_ALL,
// LC_MESSAGES or LANG, without reading the C library's locale state; empty when
// none is set or it names the C/POSIX locale.
std::string languageCode();
// The running process's id: it changes in a forked child.
int64_t processId();

} // namespace plat
