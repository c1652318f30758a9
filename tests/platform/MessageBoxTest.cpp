#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "plat/MessageBox.h"

TEST(MessageBox, HeadlessBoxesAreAppendedToTheCaptureFileAndStderr) {
    TempFolder folder;
    const std::string capture = folder.file("box.txt");
    setenv("QOV_MESSAGEBOX_CAPTURE", capture.c_str(), 1);
    ::testing::internal::CaptureStderr();
    plat::showErrorMessageBox("Error", "first\n line");
    plat::showErrorMessageBox("Error", "second");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    unsetenv("QOV_MESSAGEBOX_CAPTURE");

    std::ifstream in(capture, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "Error\nfirst\n line\nError\nsecond\n");
    EXPECT_EQ(printed, content.str());
}
