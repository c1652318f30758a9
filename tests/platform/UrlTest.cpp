// Only web addresses ever reach a browser: any other scheme could run a program or open a
// local file.
#include <gtest/gtest.h>

#include "plat/Url.h"
#include "plat/headless/HeadlessScript.h"

TEST(PlatformUrl, OpensHttpAndHttpsOnlyAndRefusesEverythingElse) {
    auto& script = plat::HeadlessScript::get();
    script.reset();
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"http://example.org/", true},
        {"https://example.org/page?q=1&r=2#top", true},
        {"HTTPS://Example.org", true},
        {"", false},
        {"http://", false},
        {"https:/example.org", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"steam://run/1", false},
        {" http://example.org", false},
        {"http://example.org/a b", false},
        {"http://example.org/\n--help", false},
        {"httpx://example.org", false},
    };
    std::vector<std::string> expectedOpened;
    for (const auto& c : cases) {
        EXPECT_EQ(plat::isOpenableUrl(c.url), c.allowed) << c.url;
        EXPECT_EQ(plat::openUrl(c.url), c.allowed ? plat::UrlOpenResult::Opened : plat::UrlOpenResult::Refused)
            << c.url;
        if (c.allowed) expectedOpened.push_back(c.url);
    }
    EXPECT_EQ(script.recorded().openedUrls, expectedOpened);
    script.reset();
}
