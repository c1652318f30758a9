// The base of every story overlay: a short scripted scene with a gliding camera, a scene of
// sprites and actors, speech bubbles, narrator text and music, played by the in-game overlay
// stack one after another. Story overlays are local objects, built where the game is shown
// and never registered.
//
// A concrete overlay writes its script in tickContents(time, dt), where time is the overlay's
// own clock: 0 when it becomes the stack's current overlay, advancing only while it is. Cues
// are tested with cue() (fires in exactly one frame, however long), continuous actions with
// during(); after its cues the script calls StoryOverlay::tickContents so that the scene and
// the texts animate. About a second before its end a script closes the screen wipe
// (closeWipe()) and at its end it sets `closing`. A timed change of its own state machine is
// a local request, gotoState(next, delay): never the replicated state call, which a client
// may not make.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/WString.h"
#include "screen/ContextBlender.h"

class IrisWipe;
class Sound;
class SoundStream;
class SpaceshipModel;
class TextBlock;

class StoryOverlay : public ContextBlender {
public:
    // The scene and the text layer as the first and second child; the narrator block in
    // "fontLarge" at (0, 10 - h/2), lines centred, its bottom edge there, wrapped to 0.9 of
    // the screen width and kept when empty.
    StoryOverlay();
    // The same with a galaxy backdrop as the scene's first child (the intro, the route map).
    struct WithGalaxy {};
    explicit StoryOverlay(WithGalaxy);
    ~StoryOverlay() override;

    // The overlay's music, when it has one and it is not already playing, becomes the current
    // music from its start.
    void onActivate(bool first) override;
    // The scene and texts animate (the state machine and the children).
    void tickContents(double time, double dt) override;

    // Queues a camera move to (x, y) at the camera's current depth (z is not used) with the
    // easing curve, over the seconds.
    void moveCamera(float x, float y, float z, int32_t curveType, double seconds);
    // The narrator's text for the seconds (replacing the previous one).
    void showText(const WString& text, double seconds);
    // A speech bubble on the speaker ship and the speech beep; nothing without a speaker.
    void say(bool mirrored, const WString& text, double seconds);
    // A speech bubble on the ship (nothing for null), kept inside the visible strip: 20 units
    // right of and above the ship (left and mirrored when `mirrored`), at most a third of the
    // screen wide and narrowed so that its far edge stays 5 units inside the view.
    void showSpeech(SpaceshipModel* ship, bool mirrored, const WString& text, double seconds);
    // The fortune teller's bubble (magenta, the alternate frame) at (-80, 0) in the scene, 80
    // units left of her place at the origin, a third of the screen wide, and her own beep.
    void fortuneTellerSay(bool mirrored, const WString& text, double seconds);
    // A line of a script: at its cue time the narrator shows it, or the speaker ship or the
    // fortune teller says it, for its seconds.
    enum class Voice { Narrator, Ship, FortuneTeller };
    struct Line {
        double at;
        Voice voice;
        int32_t textId;
        double seconds;
    };
    // Speaks the lines whose cues this frame passes, in table order; bubbles mirrored or not.
    void speak(const Line* lines, size_t count, bool mirrored, double time, double dt);
    template <size_t N> void speak(const Line (&lines)[N], bool mirrored, double time, double dt) {
        speak(lines, N, mirrored, time, dt);
    }
    // The end of most scenes: the picture closes to black and the current music fades out.
    static void closeWipeAndFadeMusic();
    // The camera stands at (x, y) at once, at its depth, its queued moves dropped.
    void jumpCamera(float x, float y);

    // The width a bubble's text gets (before the bubble's own rule for widths of 0 or less):
    // bubbleX is the bubble's x in the scene, the view runs from left to right.
    static float bubbleTextWidth(float bubbleX, bool mirrored, float left, float right, int32_t screenWidth);

    // A cue at `at` fires in the one frame with at <= time and time - dt < at. The clock has
    // already advanced by the first frame's dt when the script first runs, so a cue at 0 fires
    // in that first frame.
    static bool cue(double time, double dt, double at) {
        return at <= time && (time - dt < at || (at == 0.0 && time - dt <= 0.0));
    }
    // A continuous action runs in every frame with from <= time < to.
    static bool during(double time, double from, double to) { return from <= time && time < to; }
    // The screen stack's wipe (null where there is none, as in tests).
    static IrisWipe* screenWipe();
    // Closes the picture to black (the wipe's target 1).
    static void closeWipe();

    SoundStream* musicStream = nullptr;     // not owned; null keeps whatever plays
    QovBase* scene = nullptr;               // first child: backdrops, actors, bubbles
    Context* textLayer = nullptr;           // second child: screen-space texts
    SpaceshipModel* speakerShip = nullptr;  // in the scene, may be null
    TextBlock* narrator = nullptr;          // in the text layer

private:
    Sound* speechBeep_ = nullptr; // found when the overlay is built
    Sound* speechBeep2_ = nullptr;
};

// The voices by short names, for the scripts' tables of lines.
namespace story_lines {
constexpr StoryOverlay::Voice N = StoryOverlay::Voice::Narrator;
constexpr StoryOverlay::Voice S = StoryOverlay::Voice::Ship;
constexpr StoryOverlay::Voice F = StoryOverlay::Voice::FortuneTeller;
} // namespace story_lines
