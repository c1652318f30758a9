// Routes the error box to the backend of the process: a real box, or the capture file.
#include "plat/Backend.h"
#include "plat/MessageBox.h"

namespace plat {

void showSdlErrorMessageBox(const std::string& caption, const std::string& text);      // sdl/SdlMessageBox.cpp
void showCapturedErrorMessageBox(const std::string& caption, const std::string& text); // headless/CaptureMessageBox.cpp

void showErrorMessageBox(const std::string& caption, const std::string& text) {
    if (backend() == Backend::Headless)
        showCapturedErrorMessageBox(caption, text);
    else
        showSdlErrorMessageBox(caption, text);
}

} // namespace plat
