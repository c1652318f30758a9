#include "gui/MenuButton.h"

#include "core/Qov.h"
#include "gui/GuiServices.h"
#include "input/InputPointer.h"
#include "input/QovInput.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screen/Context.h"

namespace {

// The int a confirmation box writes into. It lives as a child of the box and is deleted with
// it; the button reads it through a reference that empties when the box goes, and the cell
// forgets the button when the button goes first.
class AnswerCell : public QovBase {
public:
    explicit AnswerCell(MenuButton* button) { buttonLink.setTarget(button); }
    // A box that closes between two ticks of the button's screen still delivers its answer.
    ~AnswerCell() override {
        if (auto* button = static_cast<MenuButton*>(buttonLink.getTarget()); button && answer != -1)
            button->confirmAnswer = answer;
    }
    int32_t answer = -1;
    ReferenceLink buttonLink{this};
};

} // namespace

MenuButton::MenuButton(float x, float y, float z, const WString& caption, const WString& description)
    : MenuItem(x, y, z, caption, description) {
    setFrame(static_cast<Texture*>(ResourceManager::findInstalled(true, u"gui-game-button")), 25, 0, 0, 25);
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

void MenuButton::takeAnswer() {
    auto* cell = static_cast<AnswerCell*>(answerCell_.getTarget());
    if (cell && cell->answer != -1) {
        confirmAnswer = cell->answer;
        cell->answer = -1;
    }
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
            } else if (GuiServices::get().showMessageBox) {
                auto* cell = new AnswerCell(this);
                const Language& language = *qov->pLanguage;
                Context* box = GuiServices::get().showMessageBox(confirmTitle, confirmText, language.get(TXT_YES),
                                                                 language.get(TXT_NO), &cell->answer);
                if (box) {
                    box->addChild(cell);
                    answerCell_.setTarget(cell);
                } else {
                    delete cell;
                }
            }
        }
    }
    takeAnswer();
    if (confirmAnswer == 0) {
        onClicked();
        confirmAnswer = -1;
    }
}
