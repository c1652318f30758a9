#include "screens/ContextKeyCapture.h"

#include "core/Qov.h"
#include "input/QovInput.h"

QOV_RUNTIME_CLASS(ContextKeyCapture, ContextMessageBox, nullptr)

ContextKeyCapture::ContextKeyCapture(QovBase* owner, int32_t* code, const WString& title, const WString& message)
    : code(code), owner_(this) {
    owner_.setTarget(owner);
    showMousePointer = false;
    // The box has no items to walk, and a select key released here would click on the screen
    // beneath once the box has gone (opening the capture again); every key is input here.
    bKeyboardNavigation = false;
    this->title = title;
    this->message = message;
    firstCaption.clear();
    build();
    // Not a notice: the first input going down is what it waits for, and a click closes it.
    bNotice = false;
    closeOnFire = true;
    if (int32_t* caught = target()) *caught = 0;
}

ContextKeyCapture::~ContextKeyCapture() { owner_.setTarget(nullptr); }

int32_t* ContextKeyCapture::target() { return owner_.getTarget() ? code : nullptr; }

void ContextKeyCapture::tickContents(double time, double dt) {
    ContextMessageBox::tickContents(time, dt);
    QovInput* input = qov ? qov->pQovInput.get() : nullptr;
    int32_t* caught = target();
    if (!input || !caught) {
        closing = true;
        return;
    }
    // The lowest code that went down this frame wins.
    for (int c = 1; c < QovInput::kKeyCodeCount; ++c) {
        if (input->isKeyHit(c)) {
            *caught = c;
            return;
        }
    }
    if (*caught != 0) closing = true;
}
