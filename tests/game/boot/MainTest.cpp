// The program as its user starts it: a wrong backend name or headless setting and a missing
// display each end it at once with one line on stderr and the exit status that tells them
// apart; a correct headless run starts and shuts down cleanly.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

struct Outcome {
    int status = -1; // the exit status; -1 when the program did not exit by itself
    std::string errors;
};

// The program beside the test binary (bin/RaxVesperil), run with only the given environment.
Outcome runProgram(const std::vector<std::string>& environment) {
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string program = std::string(self, length > 0 ? size_t(length) : 0);
    program = program.substr(0, program.rfind('/') + 1) + "bin/RaxVesperil";

    // Everything the child needs is built before the fork: only async-signal-safe calls after.
    std::vector<char*> env;
    for (const std::string& variable : environment) env.push_back(const_cast<char*>(variable.c_str()));
    env.push_back(nullptr);
    char* argv[] = {program.data(), nullptr};
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execve(argv[0], argv, env.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) outcome.errors.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    return outcome;
}

} // namespace

TEST(Program, TellsTheUserWhatIsWrongWithItsStartAndExitsWithTheMatchingStatus) {
    TempFolder home;
    const std::string data = "XDG_DATA_HOME=" + home.path();
    // Sanitizer builds check for leaks at exit; the program's own status is what counts here.
    const std::string sanitizer = "ASAN_OPTIONS=detect_leaks=0";
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        int status;
        std::string line; // the whole of stderr; empty: anything
    } cases[] = {
        {"an unknown backend",
         {"QOV_PLATFORM=vulkan"},
         2,
         "RaxVesperil: QOV_PLATFORM names no backend: 'vulkan' (known: sdl, headless)\n"},
        {"a headless pass count that is no number",
         {"QOV_PLATFORM=headless", "QOV_HEADLESS_CLOSE_AFTER_PASSES=ten"},
         2,
         "RaxVesperil: QOV_HEADLESS_CLOSE_AFTER_PASSES must be a pass number from 0 to 1000000, not 'ten'\n"},
        {"a negative pass count",
         {"QOV_PLATFORM=headless", "QOV_HEADLESS_CLOSE_AFTER_PASSES=-1"},
         2,
         "RaxVesperil: QOV_HEADLESS_CLOSE_AFTER_PASSES must be a pass number from 0 to 1000000, not '-1'\n"},
        {"a misspelt headless setting",
         {"QOV_PLATFORM=headless", "QOV_HEADLESS_CLOSE_AFTER=5"},
         2,
         "RaxVesperil: unknown headless setting QOV_HEADLESS_CLOSE_AFTER (known: QOV_HEADLESS_CLOSE_AFTER_PASSES)\n"},
        {"no display",
         {},
         1,
         "RaxVesperil: the window could not be opened: no display to show the window on (neither DISPLAY nor "
         "WAYLAND_DISPLAY is set)\n"},
        {"a headless run that closes itself", {"QOV_PLATFORM=headless", "QOV_HEADLESS_CLOSE_AFTER_PASSES=3"}, 0, ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.environment.push_back(data);
        c.environment.push_back(sanitizer);
        const Outcome outcome = runProgram(c.environment);
        EXPECT_EQ(outcome.status, c.status) << outcome.errors;
        if (!c.line.empty()) {
            EXPECT_EQ(outcome.errors, c.line);
        }
    }
    // The run that started names the drivers it used in its log.
    std::ifstream in(home.path() + "/Fenwright studios/RaxVesperil/5.05zvd/RaxVesperil.log", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("QovGraphics::QovGraphics(): Video driver: headless\r\n"), std::string::npos);
    EXPECT_NE(log.find("QovAudio::QovAudio(): Audio driver: headless\r\n"), std::string::npos);
}
