// The box of the control screens that waits for the next input: a message box without
// buttons that writes the first input code going down while it is on top into its caller's
// integer, then closes on the next frame that brings no new press. Escape closes it too (and
// is caught as code 1, which a binding refuses); so does a click, which catches nothing.
#pragma once

#include <cstdint>

#include "object/ReferenceLink.h"
#include "screens/ContextMessageBox.h"

class ContextKeyCapture : public ContextMessageBox {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The caught code goes into *code while `owner` exists (so a binding item deleted while
    // the box is up is never written to); it is 0 from here on until an input goes down.
    ContextKeyCapture(QovBase* owner, int32_t* code, const WString& title, const WString& message);
    ~ContextKeyCapture() override;

    void tickContents(double time, double dt) override;

    int32_t* code;

private:
    int32_t* target();

    ReferenceLink owner_;
};
