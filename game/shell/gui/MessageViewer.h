// The latest few lines of a running text log on screen (match-making status, network chat,
// the network test's report): messages are wrapped to the screen, the oldest lines drop out
// beyond the capacity, and the block can fade out a set time after the last message. Every
// message also goes to the program's log.
#pragma once

#include <cstdint>
#include <deque>

#include "base/WString.h"
#include "math/V3.h"
#include "object/QovBase.h"

class FontQuad;

class MessageViewer : public QovBase {
public:
    MessageViewer();
    // The in-game list of a network game's notices (connections, players joining and leaving,
    // chat): small font, in the screen's bottom corner on the reading side's end (the screen
    // of width x height, origin at its centre), at most four lines growing upwards with the
    // older ones dimmed, fading out four seconds after the last message; lines that have faded
    // out do not come back with the next message.
    static MessageViewer* newInGameList(float width, float height);
    // The width of the screen's bottom corners that the in-game list keeps to (its lines are
    // wrapped within it); the HUD's bottom message line stays between the two corners.
    static constexpr int32_t kInGameCornerWidth = 200;

    // Logs the text, wraps it into lines no wider than `wrapWidth` (a word wider than that is
    // cut between its letters) and keeps the newest messages whole: the oldest go, each with
    // all its lines, while more than `capacity` lines are kept (the newest message stays
    // whole whatever its length). Text whose
    // colour markup is broken (a marker without a whole code, as a peer may send) is shown
    // without any markup or control characters instead of ending the program.
    void addMessage(const WString& text);

    // No line any more.
    void clear();

    void tick(double time, double dt) override;
    void render() override;

    int32_t wrapWidth;
    uint32_t capacity = 9;
    V3 position;
    float lineStep;
    uint32_t colour = 0xffffffffu;
    int32_t alignment = 4;
    double fadeDuration = 0.0; // 0 or less: never fades
    bool bGrowUpwards = false;
    bool bDimOlderLines = false;
    bool bHidden = false;
    FontQuad* font;            // shared, not owned
    std::deque<WString> lines; // oldest first
    // For each line, the number of the message it belongs to (the lines of one message are
    // dropped together and drawn in one shade).
    std::deque<uint32_t> lineMessages;
    double lastMessageTime = 0.0;
    float opacity = 0.0f;

private:
    uint32_t messagesAdded_ = 0;
};
