// The stack of screens: the one context the engine ticks and renders every frame. Its
// children are the stacked screens, the last being the top. Each tick it pops the screens
// that asked to leave, activates a new top and ticks only that one, turns Escape and the
// fire controls into closing the top, and tells the player of his damaged files set aside;
// each render it draws the top, the mouse pointer, the screen wipe and the frame-rate counter.
#pragma once

#include <cstdint>
#include <vector>

#include "object/ReferenceLink.h"
#include "render/FrameRoot.h"
#include "screen/Context.h"

class MousePointer;
class IrisWipe;
class Texture;

class ContextManager : public Context, public FrameRoot {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextManager();
    // Deletes the pointer and wipe contexts, then the screens still stacked that ask to be
    // deleted when popped; the others are unlinked and stay with their owners.
    ~ContextManager() override;

    // Clears the context's closing flag and makes it the top; it is activated on the next
    // tick. A context that already has a parent (on this stack or anywhere else) is refused
    // with a log line: linking it twice would break both child lists.
    void pushContext(Context* context);

    // Forwarded to the top screen alone; 0 with an empty stack.
    QovBase* pickObject(int* counter) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The top screen (last child), or null.
    Context* getTop() const;

    // Asks for the pictures ahead (decoded on the picture workers) and has each following tick
    // of the screens upload a share of them (kPicturePixelsPerFrame card pixels besides the
    // first part) until all are on the card: pictures that a game's first frames draw, made
    // resident while the front end's screens run, so that the game's first frame does not make
    // them. The pictures are resources, which outlive the screens.
    void uploadAheadOverFrames(const std::vector<Texture*>& pictures);
    // Has each following tick of the screens make the first cache texture of one shared font
    // that draws through its cache and has none yet, until every such font has one: the menus'
    // first texts then find their rows ready instead of making and clearing the textures in
    // the frame that first draws them. A tick that makes one sends no share of the pictures.
    void makeFontCachesAheadOverFrames() { fontCachesAhead_ = true; }

    // FrameRoot: the engine's frame drives the manager through these.
    void managedTick(double time, double dt) override { Context::managedTick(time, dt); }
    void managedRender() override { Context::managedRender(); }
    QovBase* rootObject() override { return this; }

    // The card pixels a tick of the screens uploads of the pictures asked for ahead: four of a
    // game frame's share (about a millisecond of uploads in the software driver), so that the
    // chosen chapter's pictures (some ninety parts for the storm planet, its tiles one a part)
    // reach the card in the moment a player reads the mission's screen.
    static constexpr int64_t kPicturePixelsPerFrame = 4 * 256 * 256;

    bool quitRequested = false;
    Context* pointerContext = nullptr; // owned; holds defaultPointer
    MousePointer* defaultPointer = nullptr;
    Context* transitionContext = nullptr; // owned; holds transitionLayer
    IrisWipe* transitionLayer = nullptr;
    Context* activeContext = nullptr;
    Context* topContext = nullptr;
    float shownFrameRate = 0.0f;
    double nextFrameRateUpdate = 0.0;
    int32_t confirmResult = -1; // the Escape confirmation: -1 none, 0 YES, 1 NO

private:
    void handleEscapeAndFire();
    // Damaged files of the user's set aside and not told yet (SetAsideFiles): a message box for
    // each over the menu on top, saying that it could not be read and where it is kept.
    void tellSetAsideFiles();
    bool isFireHit() const;
    void drawFrameRate();

    // The screen whose Escape asked for the confirmation now answered (null once it is gone).
    ReferenceLink confirmAsker_{this};
    // The pictures given to uploadAheadOverFrames, dropped once none waits for the card.
    std::vector<Texture*> picturesAhead_;
    uint64_t picturesStamp_ = 0; // the registry's stamp when they were asked for
    void uploadPicturesAhead();
    // Asked for by makeFontCachesAheadOverFrames; cleared once every font's cache has a texture.
    bool fontCachesAhead_ = false;
    // Makes one font cache's first texture; false when none is left to make.
    bool makeFontCacheAhead();
};
