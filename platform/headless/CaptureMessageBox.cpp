// The headless error box: nobody can close a box in a test, so the text is recorded in a
// capture file and on stderr and the call returns at once.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plat/MessageBox.h"
#include "plat/detail/BackendTable.h"

namespace plat {

void detail::showCapturedErrorMessageBox(const std::string& caption, const std::string& text) {
    const char* named = std::getenv("QOV_MESSAGEBOX_CAPTURE");
    const char* path = (named && *named) ? named : kMessageBoxCaptureFileName;
    if (FILE* f = std::fopen(path, "ab")) {
        std::fprintf(f, "%s\n%s\n", caption.c_str(), text.c_str());
        std::fclose(f);
    }
    std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

} // namespace plat
