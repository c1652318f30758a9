// The typed-character queue behind Window::takeCharacter, shared by the window backends:
// text arrives in bursts (an input method may send a whole word in one event) while the
// engine takes one UTF-16 unit per frame, so units wait here instead of overwriting each
// other. Keys that produce no text event (Backspace, Tab, Enter, Escape) add their control
// characters in the same order as the text around them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace plat::detail {

class CharacterQueue {
public:
    static constexpr size_t kCapacity = 256;

    // Appends UTF-8 text as UTF-16 units (characters above U+FFFF as surrogate pairs);
    // malformed bytes become U+FFFD. Units beyond the capacity are dropped.
    void pushUtf8(std::string_view text);
    void pushUnit(char16_t unit);
    // A press or repeat of a key, by its DirectInput scan code: Backspace gives 8, Tab 9,
    // Enter and keypad Enter 13, Escape 27; other keys give nothing (their text comes as text).
    void pushKeyPress(int dik);

    // The oldest unit, or 0 when the queue is empty.
    char16_t take();
    size_t size() const { return count_; }
    void clear() { head_ = count_ = 0; }

private:
    std::array<char16_t, kCapacity> units_{};
    size_t head_ = 0;
    size_t count_ = 0;
};

} // namespace plat::detail
