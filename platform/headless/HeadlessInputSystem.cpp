// The headless keyboard and game controllers: states come from the headless script,
// acquisition follows the scripted focus exactly like the real devices.
#include <cstring>

#include "plat/Input.h"
#include "plat/detail/Acquisition.h"
#include "plat/detail/BackendTable.h"
#include "plat/headless/HeadlessScript.h"

namespace plat {

namespace {

HeadlessScript& script() { return HeadlessScript::get(); }

class HeadlessKeyboard : public KeyboardDevice {
public:
    explicit HeadlessKeyboard(const Window& window) : acquisition_(window) {}

    InputResult acquire() override { return acquisition_.acquire(); }
    InputResult unacquire() override { return acquisition_.unacquire(); }
    InputResult readState(uint8_t (&state)[kKeyboardStateSize]) override {
        if (InputResult failure = script().takeKeyboardFailure(); failure != DI_OK) {
            acquisition_.unacquire();
            return failure;
        }
        if (InputResult result = acquisition_.checkRead(); result != DI_OK) return result;
        std::memcpy(state, script().keyState(), kKeyboardStateSize);
        return DI_OK;
    }

private:
    detail::Acquisition acquisition_;
};

class HeadlessController : public GameController {
public:
    HeadlessController(const Window& window, int index) : acquisition_(window), index_(index) {}

    InputResult setAxisRange(JoyAxis axis, int32_t min, int32_t max) override {
        if (min >= max) return DIERR_INVALIDPARAM;
        if (fake().failRange[static_cast<int>(axis)]) return DIERR_NOTFOUND;
        return DI_OK;
    }
    InputResult acquire() override { return acquisition_.acquire(); }
    InputResult unacquire() override { return acquisition_.unacquire(); }
    InputResult poll() override { return acquisition_.checkRead(); }
    InputResult readState(JoyState& state) override {
        if (InputResult failure = std::exchange(fake().failNextRead, DI_OK); failure != DI_OK) {
            acquisition_.unacquire();
            return failure;
        }
        if (InputResult result = acquisition_.checkRead(); result != DI_OK) return result;
        state = fake().state;
        return DI_OK;
    }

private:
    // The script's controllers only grow until reset, so the index stays valid for a test.
    HeadlessScript::FakeController& fake() { return script().controllers().at(index_); }

    detail::Acquisition acquisition_;
    int index_;
};

class HeadlessInputSystem : public InputSystem {
public:
    explicit HeadlessInputSystem(const Window& window) : window_(window) {}

    InputResult createKeyboard(std::unique_ptr<KeyboardDevice>& keyboard) override {
        keyboard = std::make_unique<HeadlessKeyboard>(window_);
        return DI_OK;
    }
    std::vector<ControllerInfo> enumerateControllers() override {
        std::vector<ControllerInfo> found;
        for (const auto& controller : script().controllers()) found.push_back(controller.info);
        return found;
    }
    InputResult createController(const ControllerInfo& info, std::unique_ptr<GameController>& controller) override {
        if (info.deviceIndex < 0 || info.deviceIndex >= static_cast<int>(script().controllers().size()))
            return DIERR_DEVICENOTREG;
        controller = std::make_unique<HeadlessController>(window_, info.deviceIndex);
        return DI_OK;
    }

private:
    const Window& window_;
};

} // namespace

namespace detail {

std::unique_ptr<InputSystem> createHeadlessInputSystem(Window& window, std::string&) {
    return std::make_unique<HeadlessInputSystem>(window);
}

} // namespace detail

} // namespace plat
