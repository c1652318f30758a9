// The in-game overlay that plays a story sequence: a list of overlays shown one after another,
// the first one current. Sequences 1 to 12 play on arriving at planets 0 to 11, 13 at the end
// of a won game. The list is built where the game is shown, when the overlay has arrived with
// its sequence number; the server's copy stays inert. The sequences' overlays sit above this
// folder: the story's table fills the list through `buildSequence`; without it a sequence is
// an empty list that closes at once.
//
// Skipping (a released pointer, or a fire key or button newly pressed on either control set,
// so either local player may skip) closes the current overlay unless the chat box is open.
// Each side that shows the game skips on its own; once its list is empty the stack asks the
// server to close it for every side. So the server's close may reach a side whose own copy is
// anywhere in a scene (a client that joined during the story plays it on his own clock), also
// where that scene holds the screen wipe closed: whatever way the stack goes, it opens the
// wipe it held, and the game is shown again.
//
// Where the planet's pictures (the story's, the game's under it) are still on their way to the
// card as a story before a planet arrives (a game continued or joined at the planet asks for them
// only as it starts), its first scene waits behind the closed wipe until they are there, at most
// 30 frames, and those frames upload a larger share: the uploads go a share a frame instead of
// all in the scene's first frame.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "overlay/ContextOverlay.h"

class OverlayStack : public ContextOverlay {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kFirstStackId = 1;
    // The last of the stories before the planets (the ending's comes after it).
    static constexpr int32_t kLastPlanetStackId = 12;
    static constexpr int32_t kLastStackId = 13;

    ~OverlayStack() override;

    // The sequence number, on every side.
    void setStackId(int32_t id);
    void local_setStackId(int32_t id);
    // After the state has arrived: builds the sequence's list where the game is shown; without
    // a number yet (0) the list is built when the number's call comes, and the stack waits. Any
    // other number but 1 to 13 is a broken invariant ("Unknown overlay stack"): both ways a
    // number arrives from a peer refuse it.
    void netPostReplicate() override;
    void netSerializeState(Packet* packet) override;

    // The current overlay's tick, skipping, and the hand-over to the next overlay; an empty
    // list closes the stack.
    void tickContents(double time, double dt) override;
    void renderContents() override;
    // Forwards to the current overlay, fades the music out over a second and gives the wipe
    // back; where the scenes were built, logs where this side's copy stood (the scene it was
    // taken away in, and whether that held the wipe closed).
    void onDeactivate(bool popped) override;

    // Appends an overlay to the sequence (the stack owns it).
    void append(Context* overlay);
    Context* current() const;
    // Whether a skip was asked for in this frame.
    static bool skipPressed();

    // Fills the list of sequence `id` (1 to 13) in play order, the mission overview last where
    // it is shown; installed with the story. Null: every sequence is empty.
    static void (*buildSequence)(OverlayStack& stack, int32_t id);

    int32_t stackId = 0;
    bool bBuilt = false;
    bool bShown = false; // the first overlay was activated (after any wait for the pictures)
    QovBase overlays; // the sequence's overlays, current first

private:
    // Activates the overlay that became current and opens the screen wipe.
    void activate(Context* overlay);
    // The list is empty: the stack closes and the game is shown again.
    void finish();
    // Opens the wipe that this side's scenes hold closed, once: at the stack's own end, and
    // however else it is taken away (the server's close, a reset that deletes it).
    void giveBackWipe();
    // Builds the list once its number is known, where the game is shown (the state's arrival
    // and the first tick both ask).
    void buildWhenDue();

    // The longest the first scene waits for the planet's pictures (uploads go a share a frame):
    // half a second at 60 frames a second.
    static constexpr int32_t kMostPictureWaitFrames = 30;
    // The card pixels a frame of that wait uploads, beside the game's own share.
    static constexpr int64_t kWaitingUploadPixels = 3 * 256 * 256;

    bool bBuildDue_ = false; // the first tick came before a number
    bool bWipeGivenBack_ = false;
    int32_t scenesEnded_ = 0; // the scenes played or skipped on this side
    int32_t waitedFrames_ = 0;
    Context* lastActivated_ = nullptr;
};

// A sequence number from a peer outside 1 to 13 drops the call (and the peer).
class OverlayStackRpcSetStackId final
    : public RpcCall<OverlayStackRpcSetStackId, &OverlayStack::local_setStackId, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
