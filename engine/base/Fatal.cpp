#include "base/Fatal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<FatalHandler> installedHandler{nullptr};

// Minimal UTF-16 to UTF-8 for the last-resort message; the engine's converter may not be
// usable when this runs.
void printUnits(const WString& text) {
    for (char16_t u : text) {
        if (u < 0x80) {
            std::fputc(static_cast<int>(u), stderr);
        } else if (u < 0x800) {
            std::fputc(0xC0 | (u >> 6), stderr);
            std::fputc(0x80 | (u & 0x3F), stderr);
        } else {
            std::fputc(0xE0 | (u >> 12), stderr);
            std::fputc(0x80 | ((u >> 6) & 0x3F), stderr);
            std::fputc(0x80 | (u & 0x3F), stderr);
        }
    }
}

[[noreturn]] void defaultHandler(const FatalReport& report) {
    std::fputs("Error: ", stderr);
    printUnits(report.message);
    if (!report.statement.empty()) {
        std::fputs("\n Statement: ", stderr);
        printUnits(report.statement);
    }
    std::fprintf(stderr, "\n Function: %s()\n File: %s\n Line: %d\n", report.function.c_str(), report.file.c_str(),
                 report.line);
    std::fflush(stderr);
    std::_Exit(255);
}

} // namespace

FatalHandler setFatalHandler(FatalHandler handler) { return installedHandler.exchange(handler); }

void raiseFatal(const FatalReport& report) {
    if (FatalHandler handler = installedHandler.load()) handler(report);
    defaultHandler(report);
}
