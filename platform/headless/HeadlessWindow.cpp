// The headless window: takes its events and states from the headless script pass by pass,
// and records what the program does to it. It never blocks and never opens anything.
#include "plat/ShutdownSignals.h"
#include "plat/Window.h"
#include "plat/detail/BackendTable.h"
#include "plat/detail/CharacterQueue.h"
#include "plat/headless/HeadlessScript.h"

namespace plat {

namespace {

static_assert(Window::kMaxQueuedCharacters == detail::CharacterQueue::kCapacity);

class HeadlessWindow : public Window {
public:
    explicit HeadlessWindow(const WindowShape& shape) : touchAvailable_(script().touchAvailable()) {
        HeadlessScript::Recording& r = script().recording();
        r.title = shape.title;
        r.x = shape.x, r.y = shape.y;
        r.width = shape.width, r.height = shape.height;
        ++r.windowsCreated;
    }

    bool pollEvent(WindowEvent& event) override {
        // A termination signal closes a headless run as it closes a real window.
        if (shutdownRequested() && deliverClose(event)) return true;
        if (closePosted_) {
            closePosted_ = false;
            if (deliverClose(event)) return true;
        }
        HeadlessScript::Item item;
        while (script().takeDueItem(item)) {
            if (apply(item, event)) return true;
        }
        script().beginPass();
        return false;
    }

    char16_t takeCharacter() override { return characters_.take(); }
    bool isForeground() const override { return script().foreground(); }
    bool isMinimised() const override { return false; }
    void postClose() override {
        closePosted_ = true;
        ++script().recording().closesPosted;
    }
    bool touchAvailable() const override { return touchAvailable_; }

    void screenToClient(int& x, int& y) const override {
        x -= script().recorded().x;
        y -= script().recorded().y;
    }
    void clientSize(int& width, int& height) const override {
        width = script().recorded().width;
        height = script().recorded().height;
    }
    void setClientSize(int width, int height) override {
        script().recording().width = width;
        script().recording().height = height;
    }
    void position(int& x, int& y) const override {
        x = script().recorded().x;
        y = script().recorded().y;
    }
    void setPosition(int x, int y) override {
        script().recording().x = x;
        script().recording().y = y;
    }
    void showCursor(bool visible) override { script().recording().cursorVisible = visible; }
    void warpCursor(int x, int y) override { script().recording().cursorWarps.emplace_back(x, y); }
    void clear(uint32_t argb) override {
        script().recording().clearColour = argb;
        ++script().recording().clears;
    }
    void present() override { ++script().recording().presents; }
    std::string driver() const override { return "headless"; }

private:
    static HeadlessScript& script() { return HeadlessScript::get(); }

    bool deliverClose(WindowEvent& event) {
        if (closeReported_) return false;
        closeReported_ = true;
        event = WindowEvent{};
        event.kind = WindowEvent::Kind::Close;
        return true;
    }

    // Applies one scripted item; true when it produced an event for the caller.
    bool apply(HeadlessScript::Item& item, WindowEvent& event) {
        using Kind = HeadlessScript::Item::Kind;
        switch (item.kind) {
        case Kind::Event:
            if (item.event.kind == WindowEvent::Kind::Close) return deliverClose(event);
            // Like the real window: no touch device, no touch events.
            if (item.event.kind == WindowEvent::Kind::Touch && !touchAvailable_) return false;
            event = std::move(item.event);
            return true;
        case Kind::Focus:
            script().setForeground(item.focused);
            event = WindowEvent{};
            event.kind = item.focused ? WindowEvent::Kind::FocusGained : WindowEvent::Kind::FocusLost;
            return true;
        case Kind::Text:
            characters_.pushUtf8(item.text);
            return false;
        case Kind::KeyDown:
        case Kind::KeyRepeat:
            if (item.code > 0 && item.code < kKeyboardStateSize) {
                script().keyState()[item.code] = 0x80;
                characters_.pushKeyPress(item.code);
            }
            return false;
        case Kind::KeyUp:
            if (item.code > 0 && item.code < kKeyboardStateSize) script().keyState()[item.code] = 0;
            return false;
        case Kind::Controller: {
            auto& controllers = script().controllers();
            if (item.code >= 0 && item.code < static_cast<int>(controllers.size()))
                controllers[item.code].state = item.state;
            return false;
        }
        }
        return false;
    }

    detail::CharacterQueue characters_;
    bool touchAvailable_;
    bool closePosted_ = false;
    bool closeReported_ = false;
};

} // namespace

namespace detail {

std::unique_ptr<Window> createHeadlessWindow(const WindowShape& shape, std::string& error) {
    if (!HeadlessScript::get().windowFailure().empty()) {
        error = HeadlessScript::get().windowFailure();
        return nullptr;
    }
    return std::make_unique<HeadlessWindow>(shape);
}

} // namespace detail

} // namespace plat
