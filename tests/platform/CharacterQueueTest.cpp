// Typed characters wait in a queue and leave it one per frame, so nothing typed between two
// frames is lost; the keys that send no text still give their control characters.
#include <gtest/gtest.h>

#include "plat/KeyCodes.h"
#include "plat/Window.h"
#include "plat/detail/CharacterQueue.h"
#include "plat/headless/HeadlessScript.h"

namespace {

std::u16string drain(plat::detail::CharacterQueue& queue) {
    std::u16string out;
    while (char16_t unit = queue.take()) out += unit;
    return out;
}

} // namespace

TEST(PlatformCharacterQueue, HandsOutOneUnitPerFrameInTypingOrder) {
    auto& script = plat::HeadlessScript::get();
    script.reset();
    std::string error;
    auto window = plat::createWindow({"Tarvolin Qerlo", 50, 50, 100, 100}, error);
    ASSERT_TRUE(window);

    // Everything arrives before the first frame, as when typing outruns the frame rate.
    script.text(0, "ab");
    script.keyDown(0, plat::DIK_BACK);
    script.keyRepeat(0, plat::DIK_BACK);
    script.keyUp(0, plat::DIK_BACK);
    script.keyDown(0, plat::DIK_A); // text keys give their character through text only
    script.text(0, "c");
    script.keyDown(0, plat::DIK_TAB);
    script.keyDown(0, plat::DIK_RETURN);
    script.keyDown(0, plat::DIK_NUMPADENTER);
    script.keyDown(0, plat::DIK_ESCAPE);

    const std::u16string expected = u"ab\b\bc\t\r\r\x1b";
    std::u16string delivered;
    for (size_t frame = 0; frame < expected.size() + 2; ++frame) {
        plat::WindowEvent event;
        while (window->pollEvent(event)) {}
        if (char16_t unit = window->takeCharacter()) delivered += unit;
    }
    EXPECT_EQ(delivered, expected);
    script.reset();
}

TEST(PlatformCharacterQueue, DecodesUtf8IntoUtf16Units) {
    const struct {
        std::string utf8;
        std::u16string expected;
    } cases[] = {
        {"\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},         // two- and three-byte forms
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},             // above U+FFFF: a surrogate pair
        {"\xC0\xAF", u"\xFFFD\xFFFD"},                     // overlong
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},           // an encoded surrogate
        {"a\xE2\x82", u"a\xFFFD\xFFFD"},                   // cut short at the end
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"}, // above U+10FFFF
        {"\x80x", u"\xFFFDx"},                             // stray continuation byte
    };
    for (const auto& c : cases) {
        plat::detail::CharacterQueue queue;
        queue.pushUtf8(c.utf8);
        EXPECT_EQ(drain(queue), c.expected) << c.utf8;
    }
}

TEST(PlatformCharacterQueue, DropsWhatExceedsItsCapacityWithoutSplittingAPair) {
    plat::detail::CharacterQueue queue;
    for (size_t i = 0; i + 1 < plat::detail::CharacterQueue::kCapacity; ++i) queue.pushUnit(u'x');
    queue.pushUtf8("\xF0\x9F\x98\x80"); // needs two units, one is left
    queue.pushUnit(u'y');               // fits
    queue.pushUnit(u'z');               // full
    const std::u16string out = drain(queue);
    ASSERT_EQ(out.size(), plat::detail::CharacterQueue::kCapacity);
    EXPECT_EQ(out.back(), u'y');
    EXPECT_EQ(queue.take(), 0);
}
