// The chat box of a network game: a one-line entry that the chat key opens over the game on
// the player's own side. Enter sends the line to every player (at most 25 characters typed);
// Escape closes the box without sending. While it is open, Escape and the skip keys of the
// in-game overlays are left to the box.
#pragma once

#include "base/WString.h"
#include "screen/Context.h"

class EditBox;
class PlayerInfo;

class ContextChatEntry : public Context {
public:
    static constexpr int32_t kMaxLength = 25;

    // The entry box is built where the game's resources are loaded.
    ContextChatEntry();

    void tickContents(double time, double dt) override;
    // Sends the line (an empty one is not sent) and closes the box.
    void commit();

    WString message;
    EditBox* box = nullptr; // a child
};

// Sends a chat line as the player (the record carries it to every side).
void sendChatLine(PlayerInfo* player, const WString& text);
