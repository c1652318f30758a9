// The program as its user starts it: a wrong backend name or headless setting and a missing
// display each end it at once with one line on stderr and the exit status that tells them
// apart; a correct headless run starts and shuts down cleanly; a fatal error (a missing or a
// damaged data archive) ends it with status 255 on every backend, without a crash, a hang or
// a sanitizer report.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestFiles.h"

namespace {

struct Outcome {
    int status = -1; // the exit status; -1 when the program did not exit by itself
    std::string errors;
};

// The folder of the program beside the test binary (bin/), with a trailing slash.
std::string programFolder() {
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string test = std::string(self, length > 0 ? size_t(length) : 0);
    return test.substr(0, test.rfind('/') + 1) + "bin/";
}

// The program (bin/RaxVesperil unless given), run with only the given environment; one that
// has not ended after two minutes is stopped (and reports no exit status).
Outcome runProgram(const std::vector<std::string>& environment, std::string program = "") {
    if (program.empty()) program = programFolder() + "RaxVesperil";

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
        alarm(120); // kept across execve: a hang ends by the signal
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

namespace {

// A copy of the program's folder in `into` (a link to each file) in which the main archive is
// missing, or damaged by `damage`.
std::string programWithArchive(const std::string& into, const std::function<void(std::string&)>& damage) {
    const std::string from = programFolder();
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        const std::string target = into + "/" + name;
        if (name == "RaxVesperil.dat") {
            if (!damage) continue;
            std::string bytes = readFileBytes(entry.path().string());
            damage(bytes);
            writeFileBytes(target, bytes);
        } else if (name == "RaxVesperil") {
            // The program finds its data beside the path it was started from: a hard link (or
            // a copy, across file systems), never a symbolic link, which it would resolve.
            std::error_code error;
            std::filesystem::create_hard_link(entry.path(), target, error);
            if (error) std::filesystem::copy_file(entry.path(), target);
        } else {
            std::filesystem::create_symlink(entry.path(), target);
        }
    }
    return into + "/RaxVesperil";
}

} // namespace

TEST(Program, AFatalErrorEndsWithStatus255OnEveryBackendWithoutACrashOrASanitizerReport) {
    struct Archive {
        const char* name;
        std::function<void(std::string&)> damage; // null: missing
        const char* logged;                       // in the crash log
    } archives[] = {
        {"a missing archive", nullptr, "RaxVesperil.dat"},
        {"a damaged archive (its version)", [](std::string& bytes) { bytes[0] = 3; },
         "RaxVesperil.dat' is damaged (version 3 instead of 2)."},
        {"a damaged archive (cut short)", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }, "is damaged"},
    };
    struct Backend {
        const char* name;
        std::vector<std::string> environment;
    } backends[] = {
        {"headless", {"QOV_PLATFORM=headless", "QOV_HEADLESS_CLOSE_AFTER_PASSES=2000"}},
        {"sdl, off-screen", {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}},
    };
    for (const Backend& backend : backends) {
        for (const Archive& archive : archives) {
            SCOPED_TRACE(std::string(backend.name) + ": " + archive.name);
            TempFolder home;
            TempFolder folder;
            const std::string program = programWithArchive(folder.path(), archive.damage);
            std::vector<std::string> environment = backend.environment;
            environment.push_back("XDG_DATA_HOME=" + home.path());
            const Outcome outcome = runProgram(environment, program);
            EXPECT_EQ(outcome.status, 255) << outcome.errors;
            for (const char* report : {"Sanitizer", "runtime error:", "double free"})
                EXPECT_EQ(outcome.errors.find(report), std::string::npos) << outcome.errors;
            const std::string crashLog =
                readFileBytes(home.path() + "/Fenwright studios/RaxVesperil/5.05zvd/crash.RaxVesperil.log");
            EXPECT_NE(crashLog.find(archive.logged), std::string::npos) << crashLog;
            EXPECT_NE(crashLog.find("Forced exit."), std::string::npos);
        }
    }
}
