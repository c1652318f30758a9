#include "gui/GUIeditField.h"

#include <algorithm>
#include <cmath>

#include "core/Qov.h"
#include "font/FontQuad.h"
#include "gui/GUItheme.h"
#include "input/InputFocusManager.h"
#include "input/QovInput.h"
#include "plat/KeyCodes.h"

GUIeditField::GUIeditField(GUItheme* theme) : GUIitem(theme, 7) {
    captionLocation = -4;
    setSize(100, theme->itemHeight);
}

void GUIeditField::tick(double time, double dt) {
    GUIitem::tick(time, dt);
    if (!bEditing && boundText) text = *boundText;
    // The text can shrink under the caret (Delete leaves one character, the bound string may
    // change while idle); the caret never stands beyond its end.
    cursor = std::clamp(cursor, 0, int32_t(text.size()));
    const bool focused = qov->pInputFocusManager && qov->pInputFocusManager->getFocus() == this;
    const char16_t caret = !focused ? u'\0' : int64_t(std::trunc(time * 8.0)) % 2 == 0 ? u'\x0001' : u'\x0002';
    if (caret == built_.caret && cursor == built_.cursor && width == built_.width && font == built_.font &&
        text == built_.text)
        return;
    built_.caret = caret;
    built_.cursor = cursor;
    built_.width = width;
    built_.font = font;
    built_.text = text;
    if (focused) {
        const WString before = text.substr(0, size_t(cursor));
        caption = before + caret + text.substr(size_t(cursor));
        int32_t fit = width - 2 * theme->captionSpacing;
        font->measureText(false, &fit, 0, before);
        if (fit < cursor) {
            const size_t from = size_t(std::max(0, cursor - fit / 2));
            caption = u"..." + caption.substr(std::min(from, caption.size()));
        }
    } else {
        caption = text;
    }
}

bool GUIeditField::handleEvent(QovEvent* event) {
    switch (event->kind) {
    case QovEvent::FOCUS_GAINED:
        bEditing = true;
        cursor = int32_t(text.size());
        break;
    case QovEvent::FOCUS_LOST:
        bCommittedByLeaving = true;
        commit();
        bCommittedByLeaving = false;
        break;
    case QovEvent::KEY: {
        QovInput* input = QovInput::installed();
        const int key = input ? input->getPressedKey() : 0;
        const char16_t c = input ? input->typedChar : 0;
        if (key == plat::DIK_DELETE) {
            text = WString(1, u'\x0008');
            commit();
        } else if (key == plat::DIK_LEFT) {
            cursor = std::max(0, cursor - 1);
        } else if (key == plat::DIK_RIGHT) {
            cursor = std::min(int32_t(text.size()), cursor + 1);
        } else if (key == plat::DIK_ESCAPE) {
            if (boundText) text = *boundText;
            cursor = std::min(cursor, int32_t(text.size()));
        } else if (c == 13 || key == plat::DIK_NUMPADENTER || key == plat::DIK_TAB) {
            commit();
        } else if (c == 8) {
            if (!text.empty() && cursor > 0) {
                text.erase(size_t(cursor - 1), 1);
                --cursor;
            }
        } else if (c != 0) {
            text.insert(size_t(cursor), 1, c);
            ++cursor;
        }
        return true;
    }
    default:
        break;
    }
    return eventHandler ? eventHandler->handleEvent(event) : false;
}

void GUIeditField::commit() {
    bEditing = false;
    if (boundText && boundText != &text) *boundText = text;
    sendOwnEvent(kValueCommitted);
}
