// The hooks of the game core and its console lines.
#include "controller/GameHooks.h"

#include "base/Format.h"
#include "base/Log.h"
#include "core/Qov.h"
#include "input/QovInput.h"
#include "net/NetRole.h"
#include "net/QovNetwork.h"

GameHooks& gameHooks() {
    static GameHooks hooks;
    return hooks;
}

void gameConsoleLine(const char16_t* function, const WString& message) {
    NetRole* role = NetRole::running();
    const char16_t* side = !role ? u"???    " : (role->isServer ? u"S      " : u"     C ");
    const WString line = formatString(u"%s %s |   %s", WString(side), WString(function), message);
    if (QovNetwork* network = QovNetwork::instance())
        network->printToConsole(line);
    else
        QOV_LOG(u"%s", line);
    if (gameHooks().consoleLine) gameHooks().consoleLine(line);
}

bool gameKeyHit(int32_t code) {
    if (gameHooks().keyHit) return gameHooks().keyHit(code);
    QovInput* input = QovInput::installed();
    return input && input->isKeyHit(code);
}

bool gameKeyReleased(int32_t code) {
    if (gameHooks().keyReleased) return gameHooks().keyReleased(code);
    QovInput* input = QovInput::installed();
    return input && code >= 0 && code < QovInput::kKeyCodeCount && !(input->keyState[code] & 0x80) && (input->prevKeyState[code] & 0x80);
}

bool gameDebugEnabled() {
    if (gameHooks().debugEnabled) return gameHooks().debugEnabled();
    return qov && !qov->debugLocked;
}
