// The engine's debug console: every printed line (also written to the log) drawn over the
// picture with an input line under it. While debug access is unlocked, Left Shift + Grave
// opens and closes it, and typed commands change debug settings or provoke a crash. The
// engine owns the one console and ticks and draws it after the screens.
#pragma once

#include <cstdint>
#include <deque>

#include "base/Format.h"
#include "base/WString.h"
#include "screen/Context.h"

class Console : public Context {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Logs "Starting console..." and places the camera over the drawing area.
    Console();
    ~Console() override;

    // One pixel per unit on the plane z = 0, the origin in the middle of the drawing area.
    void onPresentationRestored() override;
    // The toggle, typed characters and Page Up / Page Down (one line per press or key
    // repeat). The arguments are not used.
    void tickContents(double time, double dt) override;
    // The input line with its blinking cursor at the bottom, the history above it.
    void renderContents() override;

    // Formats a line ("%s" takes a wide string), keeps it and logs it as "> text". The view
    // follows new lines while it shows the newest one.
    template <class... Args> void print(const char16_t* format, const Args&... args) {
        addLine(formatString(format, args...));
    }
    template <class... Args> void print(const WString& format, const Args&... args) {
        addLine(formatString(format, args...));
    }

    // Runs one command line: "debug N", "fps SECONDS", "fontcache N", "rel N" (N not 0 locks
    // the debug features and closes the console), "crash", "crash2", then the game's own
    // (gameCommand); any other non-empty text prints "Unknown command: ...".
    virtual void executeCommand(WString command);

    // The game's debug commands, tried after the engine's: true when the game ran the command.
    // Set by the program's wiring; null: none.
    static inline bool (*gameCommand)(const WString& command) = nullptr;

    // The printed lines, oldest first: the newest kMaxKeptLines (the log keeps them all), so
    // that a long game or a peer's flood of lines cannot grow it without end. A deque, so that
    // dropping the oldest line of a full history moves no other line.
    static constexpr size_t kMaxKeptLines = 2000;
    std::deque<WString> lines;
    int32_t scrollIndex = -1;   // the newest line shown; -1 while there are none
    WString inputLine;
    bool bOpen = false;
    int32_t maxLines = 40; // the history shows maxLines + 1 lines

private:
    void addLine(WString text);
};
