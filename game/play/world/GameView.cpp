// The running role's game, found through its root object.
#include "world/GameView.h"

#include "net/NetRole.h"
#include "net/NetRoot.h"

GameView* GameView::current() {
    NetRole* role = NetRole::running();
    if (!role || !role->root) return nullptr;
    auto* holder = dynamic_cast<GameViewHolder*>(role->root);
    return holder ? holder->gameView() : nullptr;
}
