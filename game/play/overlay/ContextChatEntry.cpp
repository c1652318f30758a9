// The chat box.
#include "overlay/ContextChatEntry.h"

#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "fx/GameText.h"
#include "gui/EditBox.h"
#include "language/TextIds.h"
#include "wire/ResourceResolver.h"

namespace {

constexpr int32_t kEscape = 1;
constexpr int32_t kEnter = 28;

} // namespace

ContextChatEntry::ContextChatEntry() {
    closeOnEscape = false;
    if (!ResourceResolver::installed()) return;
    box = new EditBox(0.0f, 0.0f, 0.0f, &message, kMaxLength, gameText(TXT_SENDCHATMESSAGE), WString());
    box->bForceHover = true;
    addChild(box);
}

void ContextChatEntry::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    if (gameKeyHit(kEscape)) {
        closing = true;
        return;
    }
    if (gameKeyHit(kEnter)) commit();
}

void ContextChatEntry::commit() {
    if (box) box->commitText();
    closing = true;
    if (message.empty()) return;
    MyRootObject* root = MyRootObject::running();
    if (PlayerInfo* player = root ? root->findLocalPlayerInfo() : nullptr) sendChatLine(player, message);
}

void sendChatLine(PlayerInfo* player, const WString& text) {
    if (!player || text.empty()) return;
    player->sendChatMessage(text);
}
