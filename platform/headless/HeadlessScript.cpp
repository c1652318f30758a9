// The headless script: queued items per idle pass, the fake machine's states and the
// recordings of what the program did to its window.
#include "plat/headless/HeadlessScript.h"

#include "plat/detail/BackendTable.h"

namespace plat {

HeadlessScript& HeadlessScript::get() {
    static HeadlessScript script;
    return script;
}

void HeadlessScript::reset() { *this = HeadlessScript(); }

void HeadlessScript::queue(int pass, Item item) { items_.emplace(pass, std::move(item)); }

bool HeadlessScript::takeDueItem(Item& item) {
    auto first = items_.begin();
    if (first == items_.end() || first->first > pass_ + 1) return false;
    item = std::move(first->second);
    items_.erase(first);
    return true;
}

void HeadlessScript::event(int pass, const WindowEvent& event) {
    Item item;
    item.kind = Item::Kind::Event;
    item.event = event;
    if (item.event.touches.size() > kMaxTouchRecords) item.event.touches.resize(kMaxTouchRecords);
    queue(pass, std::move(item));
}

void HeadlessScript::focus(int pass, bool focused) {
    Item item;
    item.kind = Item::Kind::Focus;
    item.focused = focused;
    queue(pass, std::move(item));
}

void HeadlessScript::close(int pass) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Close;
    event(pass, e);
}

void HeadlessScript::mouseMove(int pass, int x, int y) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::MouseMove;
    e.x = x, e.y = y;
    event(pass, e);
}

void HeadlessScript::mouseButtonDown(int pass, int x, int y, int button) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::MouseButtonDown;
    e.x = x, e.y = y, e.button = button;
    event(pass, e);
}

void HeadlessScript::mouseButtonUp(int pass, int x, int y, int button) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::MouseButtonUp;
    e.x = x, e.y = y, e.button = button;
    event(pass, e);
}

void HeadlessScript::mouseWheel(int pass, int delta) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::MouseWheel;
    e.wheelDelta = delta;
    event(pass, e);
}

void HeadlessScript::touch(int pass, const std::vector<TouchRecord>& records) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Touch;
    e.touches = records;
    event(pass, e);
}

void HeadlessScript::text(int pass, const std::string& utf8) {
    Item item;
    item.kind = Item::Kind::Text;
    item.text = utf8;
    queue(pass, std::move(item));
}

void HeadlessScript::keyDown(int pass, int dik) {
    Item item;
    item.kind = Item::Kind::KeyDown;
    item.code = dik;
    queue(pass, std::move(item));
}

void HeadlessScript::keyRepeat(int pass, int dik) {
    Item item;
    item.kind = Item::Kind::KeyRepeat;
    item.code = dik;
    queue(pass, std::move(item));
}

void HeadlessScript::keyUp(int pass, int dik) {
    Item item;
    item.kind = Item::Kind::KeyUp;
    item.code = dik;
    queue(pass, std::move(item));
}

int HeadlessScript::addController(const std::string& instanceName, const std::string& productName) {
    FakeController controller;
    controller.info.instanceName = instanceName;
    controller.info.productName = productName;
    controller.info.deviceIndex = static_cast<int>(controllers_.size());
    for (uint32_t& pov : controller.state.rgdwPOV) pov = kPovCentred;
    controllers_.push_back(controller);
    return controller.info.deviceIndex;
}

void HeadlessScript::failAxisRange(int controller, JoyAxis axis) {
    if (controller >= 0 && controller < static_cast<int>(controllers_.size()))
        controllers_[controller].failRange[static_cast<int>(axis)] = true;
}

void HeadlessScript::controllerState(int pass, int controller, const JoyState& state) {
    Item item;
    item.kind = Item::Kind::Controller;
    item.code = controller;
    item.state = state;
    queue(pass, std::move(item));
}

void HeadlessScript::failNextKeyboardRead(InputResult result) { keyboardFailure_ = result; }

void HeadlessScript::failNextControllerRead(int controller, InputResult result) {
    if (controller >= 0 && controller < static_cast<int>(controllers_.size()))
        controllers_[controller].failNextRead = result;
}

void HeadlessScript::failWindowCreation(const std::string& reason) { windowFailure_ = reason; }

namespace detail {

UrlOpenResult recordHeadlessUrl(const std::string& url) {
    HeadlessScript::get().recording().openedUrls.push_back(url);
    return UrlOpenResult::Opened;
}

} // namespace detail

} // namespace plat
