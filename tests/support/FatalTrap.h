// Turns fatal errors into exceptions while tests run, so a test can assert the text of
// the fatal error a call raises.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "base/Fatal.h"

struct FatalThrown : std::exception {
    explicit FatalThrown(FatalReport r) : report(std::move(r)) {}
    const char* what() const noexcept override { return "fatal error raised"; }
    FatalReport report;
};

// Installed for every test by the test main.
void throwingFatalHandler(const FatalReport& report);

// UTF-8 of a wide text, for readable assertion messages (no engine code involved).
std::string testUtf8(const std::u16string& text);

// Runs the statement and expects a fatal error whose message equals the text.
#define EXPECT_FATAL(statement, expectedMessage)                                                                       \
    do {                                                                                                               \
        bool raised_ = false;                                                                                          \
        try {                                                                                                          \
            statement;                                                                                                 \
        } catch (const FatalThrown& fatal_) {                                                                          \
            raised_ = true;                                                                                            \
            EXPECT_EQ(testUtf8(fatal_.report.message), testUtf8(expectedMessage));                                     \
        }                                                                                                              \
        EXPECT_TRUE(raised_) << "no fatal error raised by: " #statement;                                               \
    } while (0)
