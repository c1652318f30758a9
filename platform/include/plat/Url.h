// Opening a web page in the user's browser (the exit URL, help and link items). Only
// http:// and https:// addresses are ever handed on, and never through a shell: any other
// scheme could start a program or open a local file.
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

} // namespace plat
