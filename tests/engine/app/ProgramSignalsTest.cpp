// The program itself, headless, ended by the signals that ask a program to stop: each takes
// the clean shutdown path (configuration saved, the log's last line) and the status is 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"

extern char** environ;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Waits until the condition holds, for at most the given time; true when it did.
template <class Condition> bool waitFor(Condition condition, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

TEST(ProgramSignals, TermIntAndHupTakeTheCleanShutdownPathOfAHeadlessRun) {
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bin" / "RaxVesperil";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "no program beside the tests: " << program;

    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        TempFolder home;
        std::vector<std::string> variables = {"QOV_PLATFORM=headless", "XDG_DATA_HOME=" + home.path()};
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("QOV_", 0) != 0 && entry.rfind("XDG_DATA_HOME=", 0) != 0) variables.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& v : variables) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string path = program.string();
        char* argv[] = {path.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()), 0);

        const std::string folder = home.path() + "/Fenwright studios/RaxVesperil/5.05zvd/";
        const bool running = waitFor(
            [&] { return readAll(folder + "RaxVesperil.log").find("Entering game loop.") != std::string::npos; },
            std::chrono::seconds(60));
        EXPECT_TRUE(running);
        kill(pid, sig);
        int status = 0;
        const bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(60));
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(ended) << "the program did not end";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        const std::string log = readAll(folder + "RaxVesperil.log");
        EXPECT_NE(log.find("Qov::~Qov(): Done. Clean exit.\r\n"), std::string::npos);
        EXPECT_NE(readAll(folder + "RaxVesperil.cfg").find("[QovAudio]"), std::string::npos);
    }
}
