// The program itself, headless, ended by the signals that ask a program to stop: each takes
// the clean shutdown path (configuration saved, the log's last line) and the status is 0,
// however many follow the first.
// A file-size limit makes writes fail instead of killing the program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "TestFiles.h"

extern char** environ;

namespace {

// Waits until the condition holds, for at most the given time; true when it did.
template <class Condition> bool waitFor(Condition condition, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::filesystem::path programPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bin" / "RaxVesperil";
}

// Starts the program headless with its data home in `home` and the extra variables; the
// file-size limit is set in the child before the program starts.
pid_t startProgram(const std::string& home, std::vector<std::string> variables, rlim_t fileSizeLimit = RLIM_INFINITY) {
    variables.push_back("QOV_PLATFORM=headless");
    variables.push_back("XDG_DATA_HOME=" + home);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QOV_", 0) != 0 && entry.rfind("XDG_DATA_HOME=", 0) != 0) variables.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string path = programPath().string();
    char* argv[] = {path.data(), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        execve(path.c_str(), argv, envp.data());
        _exit(127);
    }
    return pid;
}

// Waits for the program's end (at most a minute, then kills it); its wait status, or -1.
int waitForEnd(pid_t pid) {
    int status = 0;
    if (waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(60))) return status;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

std::string dataFolderOf(const std::string& home) { return home + "/Fenwright studios/RaxVesperil/5.05zvd/"; }

} // namespace

// One signal, or several a few milliseconds apart (a session manager that sends SIGTERM again,
// a closing terminal's SIGHUP, Ctrl+C pressed twice): those that follow the first do not cut the
// shutdown it started short, and the status is that of one signal's.
TEST(ProgramSignals, TermIntAndHupTakeTheCleanShutdownPathOfAHeadlessRunHoweverManyFollow) {
    if (!std::filesystem::exists(programPath())) GTEST_SKIP() << "no program beside the tests";
    const std::vector<int> rounds[] = {{SIGTERM}, {SIGINT}, {SIGHUP}, {SIGTERM, SIGTERM, SIGHUP}, {SIGINT, SIGINT}};
    for (const std::vector<int>& signals : rounds) {
        std::string named;
        for (int sig : signals) named += std::string(strsignal(sig)) + "; ";
        SCOPED_TRACE(named);
        TempFolder home;
        const pid_t pid = startProgram(home.path(), {});
        ASSERT_GT(pid, 0);
        const std::string folder = dataFolderOf(home.path());
        EXPECT_TRUE(waitFor(
            [&] { return readFileBytes(folder + "RaxVesperil.log").find("Entering game loop.") != std::string::npos; },
            std::chrono::seconds(60)));
        for (int sig : signals) {
            kill(pid, sig);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const int status = waitForEnd(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_NE(readFileBytes(folder + "RaxVesperil.log").find("Qov::~Qov(): Done. Clean exit.\r\n"),
                  std::string::npos);
        EXPECT_NE(readFileBytes(folder + "RaxVesperil.cfg").find("[QovAudio]"), std::string::npos);
    }
}

// A limit below what the program writes: the writes fail (the log stops at the limit, the
// configuration save fails and leaves the old file and no temporary one) instead of the
// limit's signal killing the program halfway.
TEST(ProgramSignals, AFileSizeLimitFailsWritesInsteadOfKillingTheProgram) {
    if (!std::filesystem::exists(programPath())) GTEST_SKIP() << "no program beside the tests";
    TempFolder home;
    const std::string folder = dataFolderOf(home.path());
    std::filesystem::create_directories(folder);
    const std::string old = "[Qov]\r\ndebugLevel=0\r\n";
    std::ofstream(folder + "RaxVesperil.cfg", std::ios::binary) << old;
    const pid_t pid = startProgram(home.path(), {"QOV_HEADLESS_CLOSE_AFTER_PASSES=20"}, 512);
    ASSERT_GT(pid, 0);
    const int status = waitForEnd(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(readFileBytes(folder + "RaxVesperil.cfg"), old);
    EXPECT_EQ(readFileBytes(folder + "RaxVesperil.log").size(), 512u);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}
