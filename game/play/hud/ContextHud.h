// The head-up display over the play field: the local player's score, lives, missiles, weapon
// power and food on two panels at the screen's side, the weapon heat gauge and the destruction
// meter, the bonus notices, the progress meter of the running wave, the scoreboard of a network
// game, the buttons and crosshair of touch play, the four message lines (headline 1, title 2,
// subtitle 3, tip line 9) and, with the game's debug bit, the wave counters.
//
// The controller builds it on every side; it sends nothing and owns no game state. It ticks
// and draws only where the running role is a client, from that client's copies of the records.
// A ship or a weapon that is missing (a client that has just joined, a weapon being swapped)
// leaves out what would be read from it.
//
// The HUD's work is split by concern: ContextHud.cpp (layout, tick, panels, scoreboard) and
// ContextHudGauges.cpp (heat gauge, overheat warning, destruction meter).
#pragma once

#include <cstdint>
#include <memory>

#include "base/WString.h"
#include "controller/GameScreens.h"
#include "interpolation/InterpolatedValue.h"
#include "math/V3.h"
#include "render/Renderable.h"
#include "scene/ProgressBar.h"
#include "screen/Context.h"
#include "text/TextRenderable.h"

class FontQuad;
class GameController;
class PlayerInfo;
class Skin;
class TextParagraph;

class ContextHud : public Context, public MessengerDisplay {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // One message line: its text and the time it has left, laid out within its wrap width (colour
    // markup applied) and drawn in its font at its place.
    struct Line {
        WString text;
        double timeLeft = 0.0;
        FontQuad* font = nullptr;
        V3 position;
        uint32_t flags = 0x14;
        float wrapWidth = 0.0f;
        std::shared_ptr<TextParagraph> block; // null while empty or without a font
    };

    // Where everything goes for a screen of W x H pixels. `side` is +1 for panels on the right,
    // -1 on the left.
    struct Layout {
        int32_t side = -1;
        V3 pause, missile, fire; // touch-button centres
        V3 meterBar;
        V3 heatBars;
        V3 destructionBar;
        uint32_t destructionTextFlags = 18;
    };
    // The second local player takes the other side; a right-to-left reading direction mirrors
    // it; the panels keep away from the on-screen fire button of touch play.
    static Layout computeLayout(int32_t width, int32_t height, bool secondLocalPlayer, int32_t layoutDirection,
                                int32_t gameType, int32_t touchFiringMethod);

    // Lays itself out for the graphics device's screen, the running role and the settings, and
    // publishes the touch-button centres.
    ContextHud();
    ~ContextHud() override;

    void showMessage(int32_t messenger, const WString& text, double duration) override;
    // The HUD's lines count down only while it ticks, which it does not while a story, the
    // mission overview or the pause menu covers the game: a notice stays for its time of play.
    // The last text sent to the tip line meanwhile is shown, for its own time, after it.
    void showNotice(const WString& text, double duration) override;
    // The line of a messenger number (1, 2, 3 or 9); null for any other.
    Line* line(int32_t messenger);

    void tickContents(double time, double dt) override;
    void renderContents() override;

    // --- The steps of a client's frame (the tick calls them; tests too) ---
    // Places and ticks the first five notices, 30 pixels apart from the top of the screen's
    // side; once the oldest has been shown for a second the list scrolls up a line within a
    // second and the oldest leaves.
    void tickNotices(double time, double dt);
    // The roll-up towards score + 3 (so that the shown value reaches the real one in time).
    void tickScoreRollUp(int32_t score, double time, double dt);
    // The score the top panel shows: the roll-up, never above the real score.
    int32_t shownScore(int32_t realScore) const;
    // Progress of heat-gauge layer 0..4 at heat h (0 cold, 1 overheated), before clamping.
    static float heatLayerProgress(int32_t layer, float heat);
    void updateHeatGauge(float heatReserve, bool overheated);
    // Arms below 70 % heat, beeps once above 85 %; true when it beeped in this frame.
    bool updateOverheatWarning(float heatReserve);
    // One frame of the destruction meter with the damage the player dealt since the last one.
    void updateDestructionMeter(float damageDealt);
    // The leading characters of `name` that fit into maxWidth pixels of the font, with "..."
    // when some are left out.
    static WString clipName(FontQuad* font, const WString& name, float maxWidth);

    // The local player's record (null on a server, or before the record arrived).
    PlayerInfo* localPlayer() const;

    Line messenger1, messenger2, messenger3, messenger9;
    QovBase notices; // BonusNotice children, oldest first
    int32_t side = -1;
    int32_t scoreboardColumn = 0;
    InterpolatedValue displayedScore{0.0f, 1.25f, 1, true};
    float noticeScroll = 0.0f;
    std::unique_ptr<ProgressBar> heatBars[5];
    std::unique_ptr<ProgressBar> meterBar;
    std::unique_ptr<ProgressBar> destructionBar;
    InterpolatedValue destructionLevel{0.0f, 4.0f, 1, true};
    bool bOverheatArmed = true;
    QovBase destructionEntries; // DestructionEntry children
    std::unique_ptr<TextRenderable> destructionText;
    Renderable crosshair;
    bool bSecondLocalPlayer = false;
    int32_t gameType = 0;
    int32_t touchFiringMethod = 0;
    int32_t screenWidth = 800;
    int32_t screenHeight = 480;
    Layout layout;

private:
    void renderPanels(PlayerInfo* p);
    void renderScoreboard();
    void renderTouchButtons(PlayerInfo* p);
    void renderDebugLines();
    void renderLine(const Line& l);
    static void setUpLine(Line& l, FontQuad* font, float x, float y, uint32_t flags, float wrapWidth);

    // Found when the HUD is built (null where no resources are loaded).
    FontQuad* fontSmall_ = nullptr;
    FontQuad* fontMedium_ = nullptr;
    FontQuad* fontLarge_ = nullptr;
    Skin* topPanel_ = nullptr;
    Skin* bottomPanelLeft_ = nullptr;
    Skin* bottomPanelRight_ = nullptr;
    Skin* scoreboardPanel_ = nullptr;
    Skin* touchPause_ = nullptr;
    Skin* touchMissile_ = nullptr;
    Skin* touchFire_ = nullptr;
    class Sound* overheatBeep_ = nullptr;
    bool bNoticeShown_ = false; // the tip line holds a notice
    WString waitingTip_;        // and the last text sent to that line meanwhile waits for it
    double waitingTipDuration_ = 0.0;
};
