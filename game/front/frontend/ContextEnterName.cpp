// The name entry's two layouts, its typing and the creation of the profile.
#include "frontend/ContextEnterName.h"

#include <cmath>

#include "audio/Sound.h"
#include "base/Text.h"
#include "font/FontQuad.h"
#include "frontend/MenuScreenParts.h"
#include "global/Global.h"
#include "gui/CharacterButton.h"
#include "gui/GUIpanel.h"
#include "gui/MenuButton.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "resource/ResourceManager.h"
#include "screens/ObjectReference.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

QOV_RUNTIME_CLASS(ContextEnterName, ContextMenu, nullptr)

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kReturn = 13;
constexpr char16_t kBackspaceGlyph = 3;
// Left edge, GDI font: every character a player can type shows.
constexpr uint32_t kNameFlags = 0x002 | TEXT_GDI;

bool isTouchMode() {
    const QovInput* input = QovInput::installed();
    return input && input->inputMode == QovInput::INPUT_TOUCH;
}

} // namespace

ContextEnterName::ContextEnterName(bool allowEscape) : popSound_(ResourceManager::findInstalled<Sound>(true, u"pop")) {
    deleteOnPop = true;
    closeOnEscape = allowEscape;
    bKeyboardNavigation = false;
    GameServices::playSound(u"bling");
    buildLayout();
}

ContextEnterName::~ContextEnterName() = default;

void ContextEnterName::playPop(float speed) {
    if (speed > 0.0f)
        popSound_->playAtSpeed(speed);
    else
        popSound_->play();
}

bool ContextEnterName::isNameCharacter(char16_t c) { return c >= 32 && (c < 0xD800 || c > 0xDFFF); }

void ContextEnterName::buildLayout() {
    // The old layout is only marked: a change of input mode reaches this screen while the
    // input walks the list of every object, which must not lose objects under its feet. The
    // marked items stop drawing and navigating at once and go at the next tick.
    for (ChildIterator it(this, ChildIterator::INCLUDE_DISABLED); !it.done; it.advance()) it.current->bDeleted = true;
    for (ChildIterator it(&navigationList, ChildIterator::INCLUDE_DISABLED); !it.done; it.advance())
        it.current->bDeleted = true;

    const WString title = GameServices::text(TXT_ENTERYOURNAME);
    const bool touch = isTouchMode();
    addChild(new GUIpanel(0.0f, 0.0f, 0.0f, 640.0f, touch ? 400.0f : 256.0f, true, title));
    nameText = new TextRenderable(0.0f, touch ? 150.0f : 50.0f, 0.0f, WString(), GameServices::findFont(u"fontLarge"),
                                  0xFFFFFFFFu);
    nameText->bShadow = false;
    nameText->flags = kNameFlags;
    addChild(nameText);
    okButton = menu_parts::addButton(*this, TXT_OK, touch ? -150.0f : -80.0f);
    okButton->setWidth(160);
    if (!touch) return;

    auto addKey = [this](float x, float y, char16_t character, const WString& caption) {
        auto* key = new CharacterButton(x, y, 0.0f, &typedChar, character, caption, WString());
        key->setWidth(72);
        addItem(key);
    };
    for (int k = 0; k < 26; ++k)
        addKey(74.0f * float(k % 7 - 3), 50.0f - 50.0f * float(k / 7), char16_t(u'a' + k),
               WString(1, char16_t(u'a' + k)));
    addKey(148.0f, -100.0f, u' ', u" ");
    addKey(222.0f, -100.0f, kBackspace, WString(1, kBackspaceGlyph));
}

void ContextEnterName::onInputModeChange() {
    ContextMenu::onInputModeChange(); // touch: the pointer navigates
    buildLayout();
}

void ContextEnterName::tickContents(double time, double dt) {
    typedChar = 0;
    ContextMenu::tickContents(time, dt);
    const QovInput* input = QovInput::installed();
    char16_t c = input ? input->typedChar : 0;
    if (typedChar != 0) c = typedChar;

    if (c == kBackspace) {
        if (!name.empty()) {
            playPop(2.0f);
            name.pop_back();
        }
    } else if (isNameCharacter(c) && int32_t(name.size()) < kMaxNameLength) {
        playPop(0.0f);
        name.push_back(c);
    }

    const bool caret = int64_t(std::trunc(time * 8.0)) % 2 == 0;
    nameText->text = name;
    nameText->fitToWidth(600, false);
    nameText->flags = kNameFlags;
    const float width = nameText->font->measureText(false, nullptr, kNameFlags, name + u"_").width;
    nameText->setPosition(-0.5f * nameText->scale.x * width, nameText->position.y, nameText->position.z);
    if (caret) nameText->text += u"_";

    WString trimmed = name;
    trimWhitespace(trimmed);
    okButton->bDisabled = trimmed.empty();
    if (okButton->bDisabled) return;
    if (!okButton->takeClicked() && c != kReturn) return;
    if (theGlobal) {
        theGlobal->profiles.createProfile(trimmed);
        theGlobal->config.bTutorial = true;
    }
    closing = true;
}

void ContextEnterName::renderContents() {
    if (auto* beneath = dynamic_cast<Context*>(prev)) beneath->managedRender();
    Context::renderContents();
}
