// The way out's watchdog: a shutdown that hangs (a static destructor, a thread's end, a library
// that never returns) is ended with its line last on stderr and in the log, exit status 1. Each
// case runs in a process of its own (the watchdog ends it).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "plat/WayOut.h"

TEST(WayOutDeathTest, AShutdownThatHangsIsEndedWithItsReasonLast) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string log = ::testing::TempDir() + "way-out.log";
    std::remove(log.c_str());
    EXPECT_EXIT(
        {
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            ::write(fd, "\tthe shutdown began\r\n", 21);
            plat::setWayOutLog(fd);
            plat::armWayOut();
            plat::startWayOut("the display went away", 50, 300);
            plat::startWayOut("a second start changes nothing", 10, 10);
            if (!plat::onTheWayOut() || plat::wayOutWaitsEnd() > plat::monotonicMilliseconds() + 50) std::_Exit(3);
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1)); // a destructor that never returns
        },
        ::testing::ExitedWithCode(1),
        "RaxVesperil: The shutdown after the display went away did not end within 1 s: the program ends at once "
        "\\(exit status 1\\).\n$");
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "\tthe shutdown began\r\n\tThe shutdown after the display went away did not end within 1 "
                          "s: the program ends at once (exit status 1).\r\n");
}
