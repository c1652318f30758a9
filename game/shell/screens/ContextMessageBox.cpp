// The message box's layout, its answer through the watched owner, and its drawing over the
// screen beneath.
#include "screens/ContextMessageBox.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "audio/Sound.h"
#include "core/Qov.h"
#include "font/FontQuad.h"
#include "graphics/QovGraphics.h"
#include "input/InputPointer.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "render/DrawFunctions.h"
#include "resource/ResourceManager.h"
#include "services/GameServices.h"
#include "text/TextLine.h"
#include "text/TextParagraph.h"
#include "text/TextRenderable.h"
#include "text/TextRun.h"

QOV_RUNTIME_CLASS(ContextMessageBox, ContextMenu, nullptr)

namespace {

float lineHeightOf(FontQuad* font) { return font ? float(font->fontHeight) : 0.0f; }

} // namespace

ContextMessageBox::ContextMessageBox() : answerOwner_(this) {
    deleteOnPop = true;
    firstCaption = GameServices::text(TXT_OK);
}

ContextMessageBox::~ContextMessageBox() {
    answerOwner_.setTarget(nullptr);
    // Pointer entries outlive the box; a stale owner would let a later object at the same
    // address match the entry.
    if (QovInput* input = QovInput::installed())
        for (int n = 0; InputPointer* entry = input->getPointer(n); ++n)
            if (entry->owner == this) entry->owner = nullptr;
}

void ContextMessageBox::setAnswerTarget(QovBase* owner, int32_t* cell) {
    answerOwner_.setTarget(cell ? owner : nullptr);
    answerCell_ = owner ? cell : nullptr;
}

void ContextMessageBox::writeAnswer(int32_t value) {
    if (answerCell_ && answerOwner_.getTarget()) *answerCell_ = value;
}

void ContextMessageBox::build() {
    writeAnswer(-1);
    FontQuad* medium = gameServices().font(FONT_MEDIUM);
    FontQuad* large = gameServices().font(FONT_LARGE);
    const float screenW = qov && qov->pQovGraphics ? float(qov->pQovGraphics->screenWidth) : 800.0f;
    const float L = std::trunc(1.25f * lineHeightOf(medium));
    std::unique_ptr<TextParagraph> block;
    if (medium) block.reset(layoutTextLines(medium, 0.75f * screenW, L, message));

    float w = 192.0f, h = 0.0f;
    if (!title.empty()) {
        const float titleWidth = large ? large->measureText(false, nullptr, 0, title).width : 0.0f;
        if (titleWidth >= 192.0f) w = titleWidth;
        h = lineHeightOf(large) + L;
    }
    if (block) {
        w = std::max(w, block->width);
        h += block->height;
    }
    const int buttons = int(!firstCaption.empty()) + int(!secondCaption.empty());
    if (buttons > 0) {
        h += L + 50.0f;
        if (w <= 330.0f) w = 330.0f;
    }
    // With one button or none the box is a notice: its button, Return and Escape close it,
    // after its first moment.
    bNotice = buttons <= 1;
    closeOnFire = false;
    if (h >= w) w = h;
    boxWidth = w;
    boxHeight = h;

    float y0 = h / 2.0f;
    panel = gameServices().makeMessageBoxPanel(position, w + 100.0f, h + 100.0f);
    if (panel) addChild(panel);
    if (!title.empty()) {
        auto* text = new TextRenderable(position.x, position.y + y0, position.z, title, large, 0xffffffffu);
        text->bShadow = false;
        addChild(text);
        y0 = y0 - lineHeightOf(large) - L;
    }
    if (block) {
        for (ChildIterator row(block.get(), 0); !row.done; row.advance()) {
            auto* line = static_cast<TextLine*>(row.current);
            float x = std::trunc(-0.5f * line->width);
            for (ChildIterator piece(line, 0); !piece.done; piece.advance()) {
                auto* run = static_cast<TextRun*>(piece.current);
                const uint32_t colour = run->colour == 1 ? 0xffffffffu : run->colour;
                auto* text = new TextRenderable(position.x + x, position.y + y0, position.z, run->text, medium, colour);
                text->flags = 3;
                text->bShadow = false;
                addChild(text);
                x = std::trunc(x + run->width);
            }
            y0 -= L;
        }
    }
    if (buttons > 0) {
        y0 -= L;
        if (!firstCaption.empty()) {
            const float dx = buttons == 2 ? -85.0f : 0.0f;
            firstButton = gameServices().makeMessageBoxButton(
                firstCaption, V3(position.x + dx, position.y + y0 - 25.0f, position.z), 160.0f);
            if (firstButton) addItem(firstButton);
        }
        if (!secondCaption.empty()) {
            secondButton = gameServices().makeMessageBoxButton(
                secondCaption, V3(position.x + 85.0f, position.y + y0 - 25.0f, position.z), 160.0f);
            if (secondButton) addItem(secondButton);
        }
    }
}

void ContextMessageBox::choose(int32_t button) {
    writeAnswer(button);
    closing = true;
}

void ContextMessageBox::onActivate(bool first) {
    ContextMenu::onActivate(first);
    // Each time it comes up (also from under another box) the player gets his moment to see it.
    heedsInputFrom_ = time + kFirstMoment;
    holdsInputOff();
    if (!first) return;
    if (auto* bling = ResourceManager::findInstalled<Sound>(false, u"bling")) bling->play();
}

bool ContextMessageBox::holdsInputOff() {
    const bool off = bNotice && time < heedsInputFrom_;
    // The manager reads these flags after the tick: off, a key of this frame does nothing.
    if (bNotice) closeOnEscape = bKeyboardNavigation = !off;
    if (!off) return false;
    if (QovInput* input = QovInput::installed())
        for (int n = 0; InputPointer* entry = input->getPointer(n); ++n)
            if (!entry->owner) entry->owner = this;
    return true;
}

void ContextMessageBox::tickContents(double time, double dt) {
    const bool off = holdsInputOff();
    ContextMenu::tickContents(time, dt);
    if (off) return;
    // Return closes a notice as its button does, wherever the pointer is.
    QovInput* input = QovInput::installed();
    if (bNotice && input && (input->isKeyHit(plat::DIK_RETURN) || input->isKeyHit(plat::DIK_NUMPADENTER))) {
        choose(0);
        return;
    }
    if (firstButton && gameServices().takeClicked(firstButton)) choose(0);
    if (secondButton && gameServices().takeClicked(secondButton)) choose(1);
}

void ContextMessageBox::renderContents() {
    if (clearColour == 0) {
        if (auto* beneath = dynamic_cast<Context*>(prev)) beneath->managedRender();
    }
    if (!panel) {
        const float halfW = boxWidth / 2.0f + 50.0f, halfH = boxHeight / 2.0f + 50.0f;
        drawFilledRect(DrawRect{position.x - halfW, position.y + halfH, position.x + halfW, position.y - halfH},
                       0xe0202840u);
    }
    ContextMenu::renderContents();
}
