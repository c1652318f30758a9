// The error box of a fatal error: the one place where the program stops and shows the
// user a text before it ends.
#pragma once

#include <string>

namespace plat {

// Makes the mouse pointer visible and shows a modal error box with the caption and the text
// (both UTF-8); returns when the user has closed it. When no box can be shown (no display),
// the text goes to stderr instead. The headless backend never waits: it appends the caption
// and the text to its capture file (see below) and writes them to stderr. Any thread.
void showErrorMessageBox(const std::string& caption, const std::string& text);

// The headless capture file: $QOV_MESSAGEBOX_CAPTURE when set and not empty, else this name
// in the working directory. Each box appends its caption line, then its text and a line feed.
inline constexpr const char* kMessageBoxCaptureFileName = "messagebox.capture.txt";

} // namespace plat
