// The game factory registration.
#include "app/GameHost.h"

#include "base/Fatal.h"

namespace {
GameFactory registeredFactory = nullptr;
}

void registerGameFactory(GameFactory factory) { registeredFactory = factory; }

std::unique_ptr<GameHost> createGame() {
    if (!registeredFactory) QOV_ERROR(u"No game is registered.");
    std::unique_ptr<GameHost> game = registeredFactory();
    QOV_ASSERT(game != nullptr);
    return game;
}
