// Only web addresses ever reach a browser: any other scheme could run a program or open a
// local file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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

TEST(PlatformUrl, OnlyAPlainNameCanBeAShippedDocumentAndOnlyARegularFileOpensByPath) {
    const struct {
        std::string name;
        bool shipped;
    } names[] = {{"readme.htm", true},     {"Read_Me-2.html", true}, {"", false},
                 {".profile", false},      {"../readme.htm", false}, {"docs/readme.htm", false},
                 {"/etc/passwd", false},   {"a b.htm", false},       {"http://example.org", false},
                 {"readme.htm;rm", false}, {"%2e%2e", false},        {std::string(65, 'a'), false}};
    for (const auto& c : names) EXPECT_EQ(plat::isShippedDocumentName(c.name), c.shipped) << c.name;

    auto& script = plat::HeadlessScript::get();
    script.reset();
    EXPECT_EQ(plat::openLocalFile("readme.htm"), plat::UrlOpenResult::Refused) << "relative";
    EXPECT_EQ(plat::openLocalFile("/nonexistent/readme.htm"), plat::UrlOpenResult::Refused);
    EXPECT_EQ(plat::openLocalFile("/tmp"), plat::UrlOpenResult::Refused) << "a folder";
    EXPECT_TRUE(script.recorded().openedUrls.empty());
    char path[] = "/tmp/qov url test XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(plat::openLocalFile(path), plat::UrlOpenResult::Opened);
    ASSERT_EQ(script.recorded().openedUrls.size(), 1u);
    const std::string expected = "file:///tmp/qov%20url%20test%20" + std::string(path + 18);
    EXPECT_EQ(script.recorded().openedUrls[0], expected);
    ::unlink(path);
    script.reset();
}
