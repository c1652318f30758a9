// Window close and focus hooks.
#include "app/WMhooks.h"

#include <cstdio>

#include "app/ProgramLoop.h"
#include "base/Log.h"
#include "base/Text.h"
#include "core/Qov.h"
#include "plat/Url.h"
#include "util/SystemPaths.h"

void WMhooks::windowClose() {
    if (!pGlobal) return;
    const WString exitUrl = pGlobal->getExitUrl();
    destroyQOV();
    if (exitUrl.empty()) return;
    // The engine and its log are gone by now, so a refusal can only go to stderr. Anything
    // but a web address or a document shipped beside the program could start a program or
    // open some other local file: it is never handed on.
    std::string url = wstringToUtf8(exitUrl);
    const bool document = plat::isShippedDocumentName(url);
    if (document) url = wstringToUtf8(getProgramFolder()) + url;
    switch (document ? plat::openLocalFile(url) : plat::openUrl(url)) {
    case plat::UrlOpenResult::Opened:
        break;
    case plat::UrlOpenResult::Refused:
        std::fprintf(stderr, "Exit page not opened (not an http or https address or a shipped document): %s\n",
                     url.c_str());
        break;
    case plat::UrlOpenResult::Failed:
        std::fprintf(stderr, "Exit page could not be opened: %s\n", url.c_str());
        break;
    }
}

bool WMhooks::isOpenableExitUrl(const WString& url) {
    const std::string address = wstringToUtf8(url);
    return plat::isOpenableUrl(address) || plat::isShippedDocumentName(address);
}

void WMhooks::windowFocusGained() {
    if (!qov) return;
    QOV_LOG(u"Window focus gained.");
    qov->bWindowFocus = true;
}

void WMhooks::windowFocusLost() {
    if (!qov) return;
    QOV_LOG(u"Window focus lost.");
    qov->bWindowFocus = false;
}
