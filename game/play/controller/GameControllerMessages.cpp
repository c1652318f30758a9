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

namespace {
// The place of a line in GameController::shownLines_ (-1: none).
int32_t lineIndex(int32_t messenger) {
    switch (messenger) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 9: return 3;
    default: return -1;
    }
}
constexpr int32_t kLineMessengers[4] = {1, 2, 3, 9};
} // namespace

void GameController::setMessage(int32_t messenger, int32_t textId, float duration, const WString& text) {
    const NetRole* role = NetRole::running();
    if (role && role->isServer)
        if (const int32_t i = lineIndex(messenger); i >= 0) {
            ShownLine& line = shownLines_[i];
            line.textId = textId;
            line.text = text;
            line.timeLeft = textId > 0 || !text.empty() ? static_cast<double>(duration) : 0.0;
        }
    GameControllerRpcSetMessage::call(this, messenger, textId, text, duration);
}

void GameController::tickShownLines(double dt) {
    for (ShownLine& line : shownLines_) line.timeLeft = line.timeLeft > dt ? line.timeLeft - dt : 0.0;
}

void GameController::showLinesTo(uint32_t playerId) {
    for (int32_t i = 0; i < 4; ++i) {
        const ShownLine& line = shownLines_[i];
        if (line.timeLeft > 0.0)
            setPlayerMessage(playerId, kLineMessengers[i], line.textId, line.text, static_cast<float>(line.timeLeft));
    }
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
