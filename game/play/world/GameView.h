// What the objects of a running game read of the game screen that holds them: the visible
// play field, the enemies' list of collision circles and the difficulty. The game controller
// provides it; the world classes reach it through the running role's root object, so they
// never depend on the controller itself.
#pragma once

#include <cstdint>

class CircleList;

class GameView {
public:
    // left, top, right, bottom of the play field the game camera shows (y grows upwards).
    virtual const float* getVisibleAreaNow() const = 0;
    // The list of the enemies' collision circles that hit tests walk.
    virtual CircleList* enemyCircleList() = 0;
    virtual int32_t gameDifficulty() const = 0;

    // The game of the running role: null when no role runs or its root holds no game.
    static GameView* current();

protected:
    ~GameView() = default;
};

// Implemented by the root object of a game: the game it holds (null before it exists).
class GameViewHolder {
public:
    virtual GameView* gameView() = 0;

protected:
    ~GameViewHolder() = default;
};
