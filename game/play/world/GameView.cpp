// The running role's game, found through its root object.
#include "world/GameView.h"

#include <typeinfo>

#include "net/NetRole.h"
#include "net/NetRoot.h"

GameView* GameView::current() {
    NetRole* role = NetRole::running();
    if (!role || !role->root) return nullptr;
    // Every collision circle asks each frame. The cross-cast depends only on the root's address
    // and dynamic type, so the last answer holds while both stay (main thread only).
    static const NetRoot* lastRoot = nullptr;
    static const std::type_info* lastClass = nullptr;
    static GameViewHolder* lastHolder = nullptr;
    const std::type_info* cls = &typeid(*role->root);
    if (role->root != lastRoot || cls != lastClass) {
        lastHolder = dynamic_cast<GameViewHolder*>(role->root);
        lastRoot = role->root;
        lastClass = cls;
    }
    return lastHolder ? lastHolder->gameView() : nullptr;
}
