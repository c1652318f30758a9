// Opening a web page in the user's browser (the exit URL, help and link items). Only
// http:// and https:// addresses are ever handed on, and never through a shell: any other
// scheme could start a program or open a local file. The one exception is a document that
// ships beside the program (the help screen's read-me), opened by its absolute path.
#pragma once

#include <string>

namespace plat {

enum class UrlOpenResult {
    Opened,  // handed to the browser (the headless backend records it instead)
    Refused, // not an http:// or https:// URL; nothing was done
    Failed,  // allowed, but the system could not start the browser
};

// True for a URL that starts with "http://" or "https://" (scheme in any letter case),
// names something after the scheme, and holds no spaces or control characters.
bool isOpenableUrl(const std::string& url);

// Opens the URL (UTF-8) when isOpenableUrl allows it. Main thread; returns without
// waiting for the browser.
UrlOpenResult openUrl(const std::string& url);

// True for the plain name of a document that may ship beside the program: letters, digits,
// '.', '-' and '_' only, not starting with '.', at most 64 bytes (so no folder, no scheme).
bool isShippedDocumentName(const std::string& name);

// Opens a regular file given by its absolute path (UTF-8) as a file:// URL through the same
// backend as openUrl (never a shell). Refused for a relative path or anything that is not a
// readable regular file. Main thread; returns without waiting for the viewer.
UrlOpenResult openLocalFile(const std::string& absolutePath);

} // namespace plat
