// The keyboard translation is stored in every control binding, so it is checked key by key
// and frozen as a whole.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "plat/Input.h"
#include "plat/KeyCodes.h"

namespace {

// SDL scancodes are USB HID keyboard usages; the test names them by number because only the
// platform layer may see SDL's headers.
namespace hid {
constexpr int Tab = 43, Grave = 53, F9 = 66, F10 = 67, F11 = 68, PageUp = 75, PageDown = 78;
constexpr int Backslash = 49, NonUsHash = 50, NonUsBackslash = 100, Application = 101;
constexpr int LCtrl = 224, LShift = 225, LAlt = 226, LGui = 227, RCtrl = 228, RShift = 229, RAlt = 230, RGui = 231;
constexpr int KpEnter = 88, Return = 40, Escape = 41, Mute = 127, AudioMute = 262;
} // namespace hid

} // namespace

TEST(PlatformScancodeTable, MapsTheKeysTheEngineNamesToTheirDirectInputCodes) {
    const struct {
        int scancode;
        int dik;
    } cases[] = {
        {hid::Tab, 15},        {hid::Grave, 41},      {hid::LShift, 42},       {hid::RShift, 54},
        {hid::LCtrl, 29},      {hid::RCtrl, 157},     {hid::LAlt, 56},         {hid::RAlt, 184},
        {hid::F9, 67},         {hid::F10, 68},        {hid::F11, 87},          {hid::PageUp, 201},
        {hid::PageDown, 209},  {hid::Return, 28},     {hid::KpEnter, 156},     {hid::Escape, 1},
        {hid::LGui, 219},      {hid::RGui, 220},      {hid::Application, 221}, {hid::NonUsBackslash, 86},
        {4, plat::DIK_A},      {29, plat::DIK_Z},     {30, plat::DIK_1},       {39, plat::DIK_0},
        {70, plat::DIK_SYSRQ}, {72, plat::DIK_PAUSE}, {84, plat::DIK_DIVIDE},  {99, plat::DIK_DECIMAL},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::dikFromScancode(c.scancode), c.dik) << "scancode " << c.scancode;
}

TEST(PlatformScancodeTable, CoversEveryKeyOfA105KeyKeyboard) {
    // Usages 4..101 are the letters, digits, punctuation, F1-F12, the control block, the
    // arrows, the keypad and the two ISO keys; 224..231 the modifiers.
    for (int usage = 4; usage <= 101; ++usage) EXPECT_NE(plat::dikFromScancode(usage), 0) << "usage " << usage;
    for (int usage = hid::LCtrl; usage <= hid::RGui; ++usage)
        EXPECT_NE(plat::dikFromScancode(usage), 0) << "usage " << usage;
}

TEST(PlatformScancodeTable, GivesEachCodeToOneKeyExceptTwoNamesOfOnePhysicalKey) {
    const std::set<std::set<int>> sharedOnPurpose = {{hid::Backslash, hid::NonUsHash}, {hid::Mute, hid::AudioMute}};
    std::map<int, std::set<int>> byCode;
    for (int scancode = 0; scancode < plat::kScancodeCount; ++scancode)
        if (int dik = plat::dikFromScancode(scancode)) byCode[dik].insert(scancode);
    for (const auto& [dik, scancodes] : byCode) {
        if (scancodes.size() > 1) {
            EXPECT_TRUE(sharedOnPurpose.count(scancodes)) << "DIK " << dik << " is shared";
        }
    }
}

TEST(PlatformScancodeTable, AnswersZeroOutsideTheTable) {
    for (int scancode : {-1, 0, 1, 3, plat::kScancodeCount, 100000}) EXPECT_EQ(plat::dikFromScancode(scancode), 0);
}

TEST(PlatformScancodeTable, NeverChanges) {
    // A fingerprint of the whole table. Saved bindings refer to keys by these codes: if this
    // fails, a key was remapped and every stored binding of it broke. Only a key added where
    // the table had 0 may update the fingerprint.
    uint64_t hash = 14695981039346656037ull;
    for (int scancode = 0; scancode < plat::kScancodeCount; ++scancode) {
        hash ^= plat::dikFromScancode(scancode);
        hash *= 1099511628211ull;
    }
    EXPECT_EQ(hash, 10884888942197609951ull) << std::hex << hash;
}
