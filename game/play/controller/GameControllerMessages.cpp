// The four message lines of the HUD: shown by number on clients, for every player or for one.
#include "base/Fatal.h"
#include "base/TextMarkup.h"
#include "controller/GameController.h"
#include "controller/GameScreens.h"
#include "fx/GameText.h"
#include "net/NetRole.h"
#include "world/ClassIdsController.h"

QOV_RPC_CLASS(GameControllerRpcSetMessage, class_ids::GameControllerRpcSetMessage)
QOV_RPC_CLASS(GameControllerRpcSetPlayerMessage, class_ids::GameControllerRpcSetPlayerMessage)

namespace {
// A literal text may come from a peer: a malformed colour code would stop the line's layout,
// so such a text loses its markup and control characters; whole codes keep their colours.
WString safeLiteral(const WString& text) {
    uint32_t colour = 0;
    for (const TextMarkup::Item& item : TextMarkup::split(text))
        if (item.bCode && !TextMarkup::parseCode(item.text, colour)) return TextMarkup::sanitize(text);
    return text;
}

bool isMessenger(int32_t messenger) { return messenger == 1 || messenger == 2 || messenger == 3 || messenger == 9; }
} // namespace

// A line number from a peer that names no line drops the message (and the peer with it)
// instead of ending the program.
bool GameControllerRpcSetMessage::isAcceptable() const { return isMessenger(std::get<0>(args)); }
bool GameControllerRpcSetPlayerMessage::isAcceptable() const { return isMessenger(std::get<1>(args)); }

void GameController::setMessage(int32_t messenger, int32_t textId, float duration, const WString& text) {
    GameControllerRpcSetMessage::call(this, messenger, textId, text, duration);
}

void GameController::local_setMessage(int32_t messenger, int32_t textId, float duration, const WString& text) {
    if (!isMessenger(messenger)) QOV_ERROR(u"Unknown messenger.");
    if (MessengerDisplay* display = hud())
        display->showMessage(messenger, textId > 0 ? gameText(textId) : safeLiteral(text),
                             static_cast<double>(duration));
}

void GameController::setPlayerMessage(uint32_t playerId, int32_t messenger, int32_t textId, const WString& text,
                                      float duration) {
    GameControllerRpcSetPlayerMessage::call(this, playerId, messenger, textId, text, duration);
}

void GameController::local_setPlayerMessage(uint32_t playerId, int32_t messenger, int32_t textId, const WString& text,
                                            float duration) {
    NetRole* role = NetRole::running();
    if (!role || role->hostUID != playerId) return;
    local_setMessage(messenger, textId, duration, text);
}
