// The program as its user starts it: a wrong backend name or headless setting and a missing
// display each end it at once with one line on stderr and the exit status that tells them
// apart; a correct headless run starts and shuts down cleanly; a fatal error (a missing or a
// damaged data archive) ends it with status 255 on every backend, without a crash, a hang or
// a sanitizer report.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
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
    std::string output; // what it wrote on stdout
};

// The folder of the program beside the test binary (bin/), with a trailing slash.
std::string programFolder() {
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string test = std::string(self, length > 0 ? size_t(length) : 0);
    return test.substr(0, test.rfind('/') + 1) + "bin/";
}

// The program (bin/RaxVesperil unless given), run with only the given environment and
// arguments; one that has not ended after two minutes is stopped (and reports no exit status).
Outcome runProgram(const std::vector<std::string>& environment, std::string program = "",
                   std::vector<std::string> arguments = {}) {
    if (program.empty()) program = programFolder() + "RaxVesperil";

    // Everything the child needs is built before the fork: only async-signal-safe calls after.
    std::vector<char*> env;
    for (const std::string& variable : environment) env.push_back(const_cast<char*>(variable.c_str()));
    env.push_back(nullptr);
    std::vector<char*> argv{program.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int errorEnds[2], outputEnds[2];
    if (pipe(errorEnds) != 0) return {};
    if (pipe(outputEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(errorEnds[1], STDERR_FILENO);
        dup2(outputEnds[1], STDOUT_FILENO);
        for (int end : {errorEnds[0], errorEnds[1], outputEnds[0], outputEnds[1]}) close(end);
        alarm(120); // kept across execve: a hang ends by the signal
        execve(argv[0], argv.data(), env.data());
        _exit(127);
    }
    close(errorEnds[1]);
    close(outputEnds[1]);
    Outcome outcome;
    // Both streams at once: a child blocked on a full pipe would never close the other.
    pollfd ends[2] = {{errorEnds[0], POLLIN, 0}, {outputEnds[0], POLLIN, 0}};
    std::string* into[2] = {&outcome.errors, &outcome.output};
    for (int open = 2; open > 0 && poll(ends, 2, -1) > 0;) {
        for (int k = 0; k < 2; ++k) {
            if (ends[k].fd < 0 || ends[k].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(ends[k].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[k]->append(buffer, size_t(got));
            } else {
                close(ends[k].fd);
                ends[k].fd = -1;
                --open;
            }
        }
    }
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

// Asked for its options, the program prints them, test switches included, and ends at once
// with status 0: without a display, where a start would end with status 1.
TEST(Program, HelpPrintsTheOptionsAndOpensNoWindow) {
    TempFolder home;
    const Outcome outcome = runProgram({"XDG_DATA_HOME=" + home.path()}, "", {"--help"});
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(outcome.output.rfind("usage: RaxVesperil ", 0), 0u) << outcome.output;
    for (const char* option : {"-safe", "--edit-level", "--play-edited-levels", "--help", "--test-start-wave",
                               "--test-autopilot", "--test-pictures-at-losses", "--test-audit", "--test-lan-broadcast",
                               "--test-frame-log"})
        EXPECT_NE(outcome.output.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "nothing written to the user-data folder";
}

// The frame log of the benchmark that plays the program: a line per presented frame, numbered
// from 0, on a clock that never goes back, with the game thread's time, faults and involuntary
// switches in it (the first frame's include the whole start), the loading screen first and the
// screens after it; a picture made at its first draw is named right before its frame's line.
TEST(Program, TheFrameLogHasALinePerPresentedFrame) {
    TempFolder home;
    const std::string path = home.path() + "/frames.log";
    const Outcome outcome =
        runProgram({"XDG_DATA_HOME=" + home.path(), "QOV_PLATFORM=headless", "QOV_HEADLESS_CLOSE_AFTER_PASSES=400",
                    "ASAN_OPTIONS=detect_leaks=0"},
                   "", {"--test-frame-log", path});
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "# frame seconds cpu_ms faults screen game planet wave state overlay switches");
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line.rfind("# (a line '#made FRAME FILE'", 0), 0u) << line;
    long long frames = 0;
    double lastSeconds = 0.0;
    std::vector<std::string> screens;
    while (std::getline(in, line)) {
        if (line.rfind("#made ", 0) == 0) {
            long long madeIn = -1;
            char name[256] = {};
            ASSERT_EQ(std::sscanf(line.c_str(), "#made %lld %255s", &madeIn, name), 2) << line;
            EXPECT_EQ(madeIn, frames) << "named before its own frame's line: " << line;
            continue;
        }
        long long frame = -1, faults = -1, switches = -1;
        double seconds = 0.0, cpuMs = -1.0;
        char screen[16] = {}, game[8] = {};
        int planet = 0, wave = 0, state = 0, overlay = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lld %lf %lf %lld %15s %7s %d %d %d %d %lld", &frame, &seconds, &cpuMs,
                              &faults, screen, game, &planet, &wave, &state, &overlay, &switches),
                  11)
            << line;
        EXPECT_EQ(frame, frames++);
        EXPECT_GE(seconds, lastSeconds) << line;
        lastSeconds = seconds;
        EXPECT_GE(cpuMs, 0.0) << line;
        EXPECT_GE(faults, 0) << line;
        EXPECT_GE(switches, 0) << line;
        EXPECT_EQ(std::string(game), "-") << "no game runs: " << line;
        if (screens.empty() || screens.back() != screen) screens.push_back(screen);
    }
    EXPECT_GT(frames, 100);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.front(), "loader");
    EXPECT_GT(screens.size(), 1u) << "the loading screen never closed";
}

namespace {

std::string dataFolderIn(const std::string& home) { return home + "/Fenwright studios/RaxVesperil/5.05zvd/"; }

// The command a line names before "<command> opens them.", after the kept file's name.
std::string commandNamedAfter(const std::string& text, const std::string& kept) {
    const size_t from = text.find("kept as " + kept + ": ");
    const size_t to = text.find(" opens them.", from);
    if (from == std::string::npos || to == std::string::npos) return std::string();
    const size_t start = from + std::string("kept as " + kept + ": ").size();
    return text.substr(start, to - start);
}

} // namespace

// The next opening of a level names the edits a shutdown signal kept and the command that opens
// them, in the log and on stderr: run by a shell as it is printed, it opens them, although their
// path holds a space (the user-data folder's). The same path unquoted reaches the program as
// several words, which it refuses with a message rather than opening a file of the first one.
TEST(Program, TheCommandNamedForKeptEditsOpensThemWhenRunByAShell) {
    TempFolder home;
    const std::string folder = dataFolderIn(home.path());
    std::filesystem::create_directories(folder + "levels");
    std::filesystem::permissions(home.path() + "/Fenwright studios", std::filesystem::perms::owner_all);
    const std::string kept = folder + "levels/water.unsaved.lev";
    std::filesystem::copy_file(programFolder() + "levels/water.lev", kept);
    const std::vector<std::string> environment = {"XDG_DATA_HOME=" + home.path(), "QOV_PLATFORM=headless",
                                                  "QOV_HEADLESS_CLOSE_AFTER_PASSES=600",
                                                  "ASAN_OPTIONS=detect_leaks=0"};
    const Outcome first = runProgram(environment, "", {"--edit-level", "water"});
    ASSERT_EQ(first.status, 0) << first.errors;
    const std::string command = commandNamedAfter(first.errors, kept);
    ASSERT_FALSE(command.empty()) << first.errors;
    EXPECT_EQ(commandNamedAfter(readFileBytes(folder + "RaxVesperil.log"), kept), command);

    const Outcome pasted = runProgram(environment, "/bin/sh", {"-c", "exec " + command});
    ASSERT_EQ(pasted.status, 0) << command << "\n" << pasted.errors;
    EXPECT_NE(readFileBytes(folder + "RaxVesperil.log").find(" opened from " + kept + "."),
              std::string::npos)
        << command;

    const Outcome unquoted =
        runProgram(environment, "/bin/sh", {"-c", "exec '" + programFolder() + "RaxVesperil' --edit-level " + kept});
    EXPECT_EQ(unquoted.status, 2);
    const std::string cut = kept.substr(kept.find(' ') + 1);
    EXPECT_EQ(unquoted.errors.rfind("RaxVesperil: " + cut +
                                        ": a word that no option takes (a value with spaces in it is one word only "
                                        "in quotes: --edit-level '" + kept + "')\nusage: RaxVesperil ",
                                    0),
              0u)
        << unquoted.errors;
}

// Every word of the command line is an option, an option's value or refused, with the word named
// and status 2, before anything starts (nothing is written to the user-data folder).
TEST(Program, WordsTheCommandLineDoesNotTakeAreRefusedWithTheWordNamed) {
    // A level whose path holds spaces: pasted unquoted, its words are suggested in quotes.
    TempFolder levels;
    const std::string spaced = levels.path() + "/my levels/a b.lev";
    std::filesystem::create_directories(levels.path() + "/my levels");
    std::ofstream(spaced) << "level";
    const std::string first = spaced.substr(0, spaced.find(' ')), middle = "levels/a";
    const struct {
        std::vector<std::string> words;
        std::string line;
    } cases[] = {
        {{"--edit-level"}, "--edit-level needs a value"},
        {{"--edit-lvl", "water"}, "--edit-lvl: unknown option"},
        {{"water"}, "water: a word that no option takes"},
        {{"--play-edited-levels", "water"}, "water: a word that no option takes"},
        {{"--edit-level", "a", "--edit-level", "b"}, "--edit-level: given twice"},
        {{"--edit-level", first, middle, "b.lev", "-safe"},
         "levels/a: a word that no option takes (a value with spaces in it is one word only in quotes: "
         "--edit-level '" + spaced + "')"},
        // The longest run of words that names a path; none: no suggestion of a level that is not there.
        {{"--edit-level", first, middle, "b.lev", "extra"},
         "levels/a: a word that no option takes (a value with spaces in it is one word only in quotes: "
         "--edit-level '" + spaced + "')"},
        {{"--edit-level", "water", "extra"}, "extra: a word that no option takes"},
        {{"--edit-level", "/x/my", "levels/a", "b.lev"}, "levels/a: a word that no option takes"},
        {{"-safe", "it's"}, "'it'\\''s': a word that no option takes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TempFolder home;
        const Outcome outcome = runProgram({"XDG_DATA_HOME=" + home.path()}, "", c.words);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.errors.rfind("RaxVesperil: " + c.line + "\nusage: RaxVesperil ", 0), 0u) << outcome.errors;
        EXPECT_TRUE(std::filesystem::is_empty(home.path()));
    }
    // Every option the usage names is taken, with its value.
    TempFolder home;
    const Outcome taken =
        runProgram({"XDG_DATA_HOME=" + home.path(), "QOV_PLATFORM=headless", "QOV_HEADLESS_CLOSE_AFTER_PASSES=3",
                    "ASAN_OPTIONS=detect_leaks=0"},
                   "",
                   {"-safe", "--play-edited-levels", "--test-start-wave", "3", "--test-autopilot",
                    "--test-pictures-at-losses", "--test-audit", home.path() + "/audit", "--test-lan-broadcast",
                    "127.255.255.255", "--test-frame-log", home.path() + "/frames.log"});
    EXPECT_EQ(taken.status, 0) << taken.errors;
}
