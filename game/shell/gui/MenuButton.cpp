#include "gui/MenuButton.h"

#include "core/Qov.h"
#include "input/InputPointer.h"
#include "input/QovInput.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screens/ContextMessageBox.h"
#include "services/GameServices.h"

MenuButton::MenuButton(float x, float y, float z, const WString& caption, const WString& description)
    : MenuItem(x, y, z, caption, description) {
    setFrame(ResourceManager::findInstalled<Texture>(true, kFramePicture), 25, 0, 0, 25);
    setWidth(256);
    captionLocation = 5;
}

MenuButton::~MenuButton() {
    // Pointer entries outlive the buttons that claim them; a stale owner would let a later
    // object at the same address match the entry.
    if (QovInput* input = QovInput::installed())
        for (int n = 0; InputPointer* entry = input->getPointer(n); ++n)
            if (entry->owner == this) entry->owner = nullptr;
}

void MenuButton::tick(double time, double dt) {
    MenuItem::tick(time, dt);
    QovInput* input = QovInput::installed();
    if (!bDisabled && !bHidden && input) {
        InputPointer* first = input->getPointer(0);
        if (bHovered && input->isPointerPressed(0) && first && !first->owner) first->owner = this;
        if (first && input->isPointerReleased(0) && first->owner == this) {
            if (first->dragged && !bHovered) {
                // dragged off the button: no click
            } else if (confirmTitle.empty() && confirmText.empty()) {
                onClicked();
            } else {
                // The box answers into confirmAnswer only while this button exists.
                auto* box = new ContextMessageBox();
                box->title = confirmTitle;
                box->message = confirmText;
                box->firstCaption = qov->pLanguage->get(TXT_YES);
                box->secondCaption = qov->pLanguage->get(TXT_NO);
                box->setAnswerTarget(this, &confirmAnswer);
                box->build();
                gameServices().pushScreen(box);
            }
        }
    }
    if (confirmAnswer == 0) {
        onClicked();
        confirmAnswer = -1;
    }
}
